#pragma once
// What the values of the replies become in the client: the poll interval as a timer
// setting, and whether an address that a reply names may be followed.

#include "platform/text.h"
#include "platform/windows.h"

// The poll interval in milliseconds for Timer1. The timer takes a 32-bit signed count, so
// a negative interval becomes 0 (the poll never fires) and one beyond 2,147,483,647 ms is
// held at that maximum.
[[nodiscard]] UINT PollIntervalMs(int seconds);

// The longest address of a reply that is followed. The usual web servers refuse a request
// line much longer than 8 KiB (the demo service among them), so a longer address could not
// be served anyway, while the web engine would take minutes over one of megabytes before it
// gave up; the service's addresses are a host, a path and a session of a few hundred bytes.
inline constexpr int kMostAddressBytes = 8192;

// True when the address begins with "http://" or "https://" in any letter case and is no
// longer than kMostAddressBytes. The addresses of the replies come over plain HTTP, and the
// shell's "open" action would start any program or file they name, the browser any
// script; only a web address may be opened.
[[nodiscard]] bool IsWebAddress(const AnsiString& address);
