#pragma once
// A tiny HTTP server on 127.0.0.1 for tests of web requests. It answers every
// connection with the configured status and body, one connection at a time, and
// records the request lines. `Hold()` makes it keep a connection open without
// answering until `Release()` (or until it stops), to play a slow server.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace wwtest {

class LoopbackHttpServer {
 public:
  LoopbackHttpServer() {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(listen_, 8);
    socklen_t len = sizeof addr;
    getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackHttpServer() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
      held_ = false;
    }
    changed_.notify_all();
    thread_.join();
    close(listen_);
  }

  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  void Answer(int status, std::string body) {
    std::lock_guard<std::mutex> lock(mutex_);
    status_ = status;
    body_ = std::move(body);
  }
  void Hold() {
    std::lock_guard<std::mutex> lock(mutex_);
    held_ = true;
  }
  void Release() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      held_ = false;
    }
    changed_.notify_all();
  }
  // Request lines ("GET /path HTTP/1.1") seen so far.
  std::vector<std::string> requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }
  // True once a held connection is waiting (so a test knows the client got through).
  bool holding() const { return holding_.load(); }

  // A port on which nothing listens: bound, then closed again.
  static int ClosedPort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    close(s);
    return ntohs(addr.sin_port);
  }

 private:
  bool Stopping() {
    std::lock_guard<std::mutex> lock(mutex_);
    return stopping_;
  }
  void Serve() {
    while (!Stopping()) {
      pollfd p{listen_, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      int c = accept(listen_, nullptr, nullptr);
      if (c < 0) continue;
      std::string request = ReadRequest(c);
      std::unique_lock<std::mutex> lock(mutex_);
      requests_.push_back(request.substr(0, request.find("\r\n")));
      if (held_) {
        holding_ = true;
        changed_.wait(lock, [this] { return !held_ || stopping_; });
        holding_ = false;
      }
      std::string reply = "HTTP/1.1 " + std::to_string(status_) + (status_ < 400 ? " OK" : " Error") +
                          "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body_.size()) +
                          "\r\nConnection: close\r\n\r\n" + body_;
      bool stop = stopping_;
      lock.unlock();
      if (!stop) (void)!write(c, reply.data(), reply.size());
      close(c);
    }
  }
  static std::string ReadRequest(int c) {
    std::string in;
    char buf[1024];
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (in.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < until) {
      pollfd p{c, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      ssize_t n = read(c, buf, sizeof buf);
      if (n <= 0) break;
      in.append(buf, size_t(n));
    }
    return in;
  }

  int listen_ = -1;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool stopping_ = false;
  bool held_ = false;
  std::atomic<bool> holding_{false};
  int status_ = 200;
  std::string body_;
  std::vector<std::string> requests_;
};

}  // namespace wwtest
