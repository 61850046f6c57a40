// Several peers of a network session as processes on this machine: each in a
// folder of its own with a linked program folder (its current folder, where
// its debug.txt lands) and a window registry of its own (XDG_RUNTIME_DIR, so
// the one-game lock lets them run side by side). The first peer creates the
// session on a free port and writes the port to a file; the others are told
// to ask that port. Exit codes, standard output and error, and debug.txt are
// collected; a peer is killed on request.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "host/testkit/testkit.h"

namespace netpeers {

using Env = std::vector<std::pair<std::string, std::string>>;

struct Peer {
  int pid = -1;
  std::string folder;  // the peer's own folder
  std::string game;    // its linked program folder, its current folder
  bool ended = false;
  int exit_code = -1;  // -1 for a signal or not ended
  std::string Output() const { return Read(folder + "/output.txt"); }
  std::string Errors() const { return Read(folder + "/errors.txt"); }
  std::string DebugText() const { return Read(game + "/debug.txt"); }

  static std::string Read(const std::string& path) {
    std::string text;
    testkit::ReadFile(path, text);
    return text;
  }
};

inline std::uint64_t NowMs() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

class Peers {
 public:
  Peers() = default;
  Peers(const Peers&) = delete;
  Peers& operator=(const Peers&) = delete;
  ~Peers() {
    for (Peer& p : peers_) {
      if (!p.ended) testkit::Kill(p.pid);
    }
  }

  std::string PortFile() const { return dir_ / "port"; }

  // Starts `args` as the next peer with `env` added. The first one creates
  // the session (VELTO3_NET_PORT=0 and the port file); later ones are given
  // VELTO3_NET_PEERS with the first one's port, which must be known by then.
  int Start(const std::vector<std::string>& args, Env env = {}) {
    Peer p;
    p.folder = dir_ / ("peer" + std::to_string(peers_.size()));
    p.game = p.folder + "/game";
    testkit::MakeFolders(p.folder + "/run");
    testkit::LinkGameFolder(p.game);
    env.emplace_back("XDG_RUNTIME_DIR", p.folder + "/run");
    if (peers_.empty()) {
      env.emplace_back("VELTO3_NET_PORT", "0");
      env.emplace_back("VELTO3_NET_PORT_FILE", PortFile());
    } else {
      env.emplace_back("VELTO3_NET_PEERS", "127.0.0.1:" + std::to_string(port_));
    }
    // The shell only points the output into the peer's files, then becomes the peer.
    std::vector<std::string> shell = {"/bin/sh", "-c",
                                      "exec \"$0\" \"$@\" >'" + p.folder + "/output.txt' 2>'" +
                                          p.folder + "/errors.txt'"};
    shell.insert(shell.end(), args.begin(), args.end());
    p.pid = testkit::Start(shell, env, p.game);
    peers_.push_back(p);
    return static_cast<int>(peers_.size()) - 1;
  }

  // The first peer's port once its file is written (0 after `ms`).
  std::uint16_t WaitForPort(std::uint64_t ms = 10000) {
    std::uint64_t end = NowMs() + ms;
    while (NowMs() < end) {
      std::string text;
      if (testkit::ReadFile(PortFile(), text) && !text.empty() && text.back() == '\n') {
        port_ = static_cast<std::uint16_t>(std::stoul(text));
        return port_;
      }
      Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return 0;
  }

  // Waits until the peer's standard output holds `text` (false after `ms` or
  // when the peer ended without it).
  bool WaitForOutput(int index, const std::string& text, std::uint64_t ms = 10000) {
    std::uint64_t end = NowMs() + ms;
    while (NowMs() < end) {
      if (peers_[index].Output().find(text) != std::string::npos) return true;
      Poll();
      if (peers_[index].ended) return peers_[index].Output().find(text) != std::string::npos;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  // The peer's exit code once it ended (-1 when killed after `seconds`).
  int WaitForExit(int index, int seconds = 30) {
    Peer& p = peers_[index];
    if (!p.ended) {
      p.exit_code = testkit::Wait(p.pid, seconds);
      p.ended = true;
    }
    return p.exit_code;
  }

  void Kill(int index) {
    Peer& p = peers_[index];
    if (p.ended) return;
    testkit::Kill(p.pid);  // SIGKILL, and the process reaped
    p.exit_code = -1;
    p.ended = true;
  }

  const Peer& operator[](int index) const { return peers_[index]; }
  std::size_t size() const { return peers_.size(); }

  // Every peer's folder, output, errors and debug text, for a failure's message.
  std::string Report() const {
    std::string text;
    for (std::size_t i = 0; i < peers_.size(); ++i) {
      const Peer& p = peers_[i];
      text += "peer " + std::to_string(i) + " exit " + std::to_string(p.exit_code) +
              "\n--- output\n" + p.Output() + "--- errors\n" + p.Errors() + "--- debug.txt\n" +
              p.DebugText() + "\n";
    }
    return text;
  }

 private:
  void Poll() {
    for (Peer& p : peers_) {
      if (!p.ended && testkit::Ended(p.pid, p.exit_code)) p.ended = true;
    }
  }

  testkit::TempDir dir_;
  std::vector<Peer> peers_;
  std::uint16_t port_ = 0;
};

// This test program's own path, to start it again as a peer.
inline std::string SelfPath() {
  std::error_code failed;
  return std::filesystem::read_symlink("/proc/self/exe", failed).string();
}

}  // namespace netpeers
