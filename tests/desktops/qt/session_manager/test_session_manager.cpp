// A session manager for the tests (XSMP on libSM and libICE) that the test drives. It
// prints SESSION_MANAGER=ADDRESS for its clients first, then one line for each thing its
// clients do: registered, interact-request, interact-done cancel=0|1,
// save-done success=0|1, die (sent once every client agreed to a shutdown), cancelled
// (sent to all when one client cancelled it), closed (a client left), lost (a client's
// connection broke). It reads commands, one a line: "shutdown" asks every client to save
// for a log-off, "checkpoint" asks it to save and go on; each time interaction with the
// person is allowed, and granted when asked for. It ends when its input ends.

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Client {
  SmsConn connection = nullptr;
  IceConn ice = nullptr;
};

struct Manager {
  std::vector<IceConn> connections;
  std::vector<Client> clients;
  bool shutdown = false;
  bool cancelled = false;
  int saving = 0;
};

Manager manager;

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// Only clients on this machine's own sockets: the test runs on a shared machine.
Bool LocalOnly(char* host) { return host && std::strncmp(host, "local/", 6) == 0 ? True : False; }

Status RegisterClient(SmsConn connection, SmPointer, char* previous_id) {
  std::free(previous_id);
  char* id = SmsGenerateClientID(connection);
  const Status status = SmsRegisterClientReply(connection, id);
  std::free(id);
  Say("registered");
  return status;
}

void InteractRequest(SmsConn connection, SmPointer, int) {
  Say("interact-request");
  SmsInteract(connection);
}

void InteractDone(SmsConn, SmPointer, Bool cancel) {
  Say(std::string("interact-done cancel=") + (cancel ? "1" : "0"));
  if (!cancel || !manager.shutdown || manager.cancelled) return;
  manager.cancelled = true;
  for (const Client& client : manager.clients) SmsShutdownCancelled(client.connection);
  Say("cancelled");
}

void SaveYourselfDone(SmsConn, SmPointer, Bool success) {
  Say(std::string("save-done success=") + (success ? "1" : "0"));
  if (--manager.saving > 0 || !manager.shutdown || manager.cancelled) return;
  for (const Client& client : manager.clients) SmsDie(client.connection);
  Say("die");
}

void Forget(IceConn ice) {
  for (auto it = manager.clients.begin(); it != manager.clients.end(); ++it) {
    if (it->ice != ice) continue;
    SmsCleanUp(it->connection);
    manager.clients.erase(it);
    break;
  }
  std::erase(manager.connections, ice);
  IceSetShutdownNegotiation(ice, False);
  IceCloseConnection(ice);
}

void CloseConnection(SmsConn connection, SmPointer, int count, char** reasons) {
  SmFreeReasons(count, reasons);
  Say("closed");
  Forget(SmsGetIceConnection(connection));
}

void SetProperties(SmsConn, SmPointer, int count, SmProp** properties) {
  for (int i = 0; i < count; ++i) SmFreeProperty(properties[i]);
  std::free(properties);
}

void DeleteProperties(SmsConn, SmPointer, int count, char** names) {
  for (int i = 0; i < count; ++i) std::free(names[i]);
  std::free(names);
}

void GetProperties(SmsConn connection, SmPointer) { SmsReturnProperties(connection, 0, nullptr); }

void SaveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}

void Phase2Request(SmsConn connection, SmPointer) { SmsSaveYourselfPhase2(connection); }

Status NewClient(SmsConn connection, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**) {
  manager.clients.push_back(Client{connection, SmsGetIceConnection(connection)});
  *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
          SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
          SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
          SmsGetPropertiesProcMask;
  callbacks->register_client.callback = RegisterClient;
  callbacks->interact_request.callback = InteractRequest;
  callbacks->interact_done.callback = InteractDone;
  callbacks->save_yourself_request.callback = SaveYourselfRequest;
  callbacks->save_yourself_phase2_request.callback = Phase2Request;
  callbacks->save_yourself_done.callback = SaveYourselfDone;
  callbacks->close_connection.callback = CloseConnection;
  callbacks->set_properties.callback = SetProperties;
  callbacks->delete_properties.callback = DeleteProperties;
  callbacks->get_properties.callback = GetProperties;
  return 1;
}

void Save(bool shutdown) {
  manager.shutdown = shutdown;
  manager.cancelled = false;
  manager.saving = static_cast<int>(manager.clients.size());
  for (const Client& client : manager.clients) {
    SmsSaveYourself(client.connection, SmSaveBoth, shutdown ? True : False, SmInteractStyleAny, False);
  }
}

// Returns false once the input has ended.
bool ReadCommands() {
  static std::string pending;
  char buffer[256];
  const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
  if (count <= 0) return false;
  pending.append(buffer, static_cast<std::size_t>(count));
  for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
    const std::string command = pending.substr(0, end);
    if (command == "shutdown" || command == "checkpoint") {
      Save(command == "shutdown");
    } else {
      Say("unknown command: " + command);
    }
  }
  return true;
}

}  // namespace

// libICE's own handler ends the process when a client's connection breaks.
void IgnoreIoError(IceConn) {}

int main() {
  IceSetIOErrorHandler(IgnoreIoError);
  char error[256] = "";
  if (!SmsInitialize("vor-tests", "1.0", NewClient, nullptr, LocalOnly, sizeof error, error)) {
    std::fprintf(stderr, "SmsInitialize: %s\n", error);
    return 1;
  }
  int listener_count = 0;
  IceListenObj* listeners = nullptr;
  if (!IceListenForConnections(&listener_count, &listeners, sizeof error, error)) {
    std::fprintf(stderr, "IceListenForConnections: %s\n", error);
    return 1;
  }
  const auto count = static_cast<std::size_t>(listener_count);
  std::vector<IceListenObj> local;
  for (std::size_t i = 0; i < count; ++i) {
    IceSetHostBasedAuthProc(listeners[i], LocalOnly);
    char* address = IceGetListenConnectionString(listeners[i]);
    if (std::strncmp(address, "local/", 6) == 0) local.push_back(listeners[i]);
    std::free(address);
  }
  char* addresses = IceComposeNetworkIdList(static_cast<int>(local.size()), local.data());
  Say(std::string("SESSION_MANAGER=") + addresses);
  std::free(addresses);

  for (;;) {
    std::vector<pollfd> watched{{STDIN_FILENO, POLLIN, 0}};
    for (std::size_t i = 0; i < count; ++i) watched.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
    const std::vector<IceConn> connections = manager.connections;
    for (IceConn ice : connections) watched.push_back({IceConnectionNumber(ice), POLLIN, 0});
    if (::poll(watched.data(), watched.size(), -1) < 0) continue;
    if (watched[0].revents && !ReadCommands()) break;
    for (std::size_t i = 0; i < count; ++i) {
      if (!watched[1 + i].revents) continue;
      IceAcceptStatus status;
      if (IceConn ice = IceAcceptConnection(listeners[i], &status)) manager.connections.push_back(ice);
    }
    for (std::size_t i = 0; i < connections.size(); ++i) {
      if (!watched[1 + count + i].revents) continue;
      IceConn ice = connections[i];
      if (std::find(manager.connections.begin(), manager.connections.end(), ice) == manager.connections.end()) continue;
      if (IceProcessMessages(ice, nullptr, nullptr) == IceProcessMessagesIOError) {
        Say("lost");
        Forget(ice);
      }
    }
  }
  IceFreeListenObjs(listener_count, listeners);
  return 0;
}
