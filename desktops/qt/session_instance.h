#pragma once
// One client per user session. The first client to start holds the session's door; a later
// start knocks, the client holding the door brings its window back, and the later start
// ends before it shows anything or asks the service anything. The door is the
// application's name on the session bus, as desktop applications have it, and where there
// is no session bus a local socket in the user's runtime folder.

#include <functional>
#include <memory>

#include <QString>

class BusDoor;
class SocketDoor;

class SessionInstance final {
 public:
  enum class Start {
    stFirst,       // this process runs the client
    stHandedOver,  // the running client brings its window back; this process ends
    stUnanswered,  // a client runs but does not answer
  };

  SessionInstance();
  ~SessionInstance();
  SessionInstance(const SessionInstance&) = delete;
  SessionInstance& operator=(const SessionInstance&) = delete;

  // Takes the door for this process, or knocks at the door of the client holding it.
  [[nodiscard]] Start Claim();
  // What a knock at this process's door runs, on the GUI thread, with the knocking
  // start's activation token (empty where it had none, or came through the socket).
  using BringBack = std::function<void(const QString& token)>;
  void OnKnock(BringBack bring_back) { bring_back_ = std::move(bring_back); }

 private:
  void Knocked(const QString& token) const;

  BringBack bring_back_;
  std::unique_ptr<BusDoor> bus_door_;
  std::unique_ptr<SocketDoor> socket_door_;
};
