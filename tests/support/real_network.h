#pragma once
// The simulated desktop on the real network: pages that no script serves are fetched over
// HTTP, and the program's loop waits in real time while one is on its way.

// The durations come with <thread>: <chrono> itself spells a suffix that the GBK execution
// character set cannot hold.
#include <thread>

#include "platform/application.h"
#include "desktops/linux/curl_fetcher.h"
#include "desktops/sim/sim_desktop.h"

// The desktop counts the network as work still to come, for at most this long, rather
// than calling the program idle while a page is on its way.
inline constexpr std::chrono::seconds kNetworkPatience{30};

// Lets the loop wait for fetcher's pages; with no script, an idle program just waits.
inline void WaitForNetwork(SimDesktop& desktop, const CurlFetcher& fetcher) {
  desktop.SetOutsideWork([&fetcher] { return fetcher.InFlight() > 0; }, kNetworkPatience);
  desktop.SetIdleHook([] {});
}

inline void PutOnNetwork(SimDesktop& desktop, CurlFetcher& fetcher) {
  desktop.WebPages().SetNetwork(&fetcher);
  WaitForNetwork(desktop, fetcher);
}

// Runs the loop until done() holds, sleeping between rounds until a message comes, such
// as the worker's word that a page arrived. done must become true once nothing is on its
// way, or the wait has no end.
template <class Done>
void RunUntil(TApplication& application, Done done) {
  for (application.ProcessMessages(); !done(); application.ProcessMessages()) application.Loop().WaitMessage();
}

// Runs the loop until no page of fetcher's waits for its completion.
inline void RunUntilNetworkIdle(TApplication& application, const CurlFetcher& fetcher) {
  RunUntil(application, [&fetcher] { return fetcher.InFlight() == 0; });
}
