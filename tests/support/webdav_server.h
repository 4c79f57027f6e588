/*
 * Runs a lighttpd child process with all of its files in one temporary folder, and offers a second
 * listener that never replies. Start() writes the certificate, user list and configuration, forks,
 * then polls until the port accepts a connection. The addresses and paths the object hands out are
 * of use only after that. Folder, certificate and port survive Kill(), so a later Start() brings
 * the same server back with its stored files.
 */
#pragma once
// A real WebDAV server on loopback for the cloud-save tests: lighttpd with its
// WebDAV, auth and TLS modules, a certificate made for 127.0.0.1 on the spot, one
// user. Started and stopped by the test; nothing leaves this machine.
//
//   wwtest::WebDavServer dav;
//   if (!dav.Start()) GTEST_SKIP() << dav.problem();
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace wwtest {

class WebDavServer {
 public:
  static constexpr const char* kUser = "player";
  static constexpr const char* kPassword = "correct horse";

  WebDavServer() {
    // mkdtemp fills in the X's in place, so the template has to be a writable array. On failure
    // dir_ stays empty, which Start() reports and the destructor takes as nothing to remove.
    char tmpl[] = "/tmp/wallward-dav-XXXXXX";
    dir_ = ::mkdtemp(tmpl) ? tmpl : "";
  }
  ~WebDavServer() {
    // The server goes first because it works inside the folder. The error_code overload keeps a
    // failed removal from throwing out of a destructor.
    Stop();
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }

  // False, with problem(), when the server's package is missing or it will not start.
  bool Start() {
    if (!std::filesystem::exists(kBinary) || !std::filesystem::exists(std::string(kModules) + "/mod_webdav.so") ||
        !std::filesystem::exists(std::string(kModules) + "/mod_openssl.so")) {
      problem_ =
          "lighttpd with its WebDAV and TLS modules is not installed (scripts/setup.sh installs "
          "lighttpd, lighttpd-mod-webdav and lighttpd-mod-openssl); WebDAV tests skipped";
      return false;
    }
    if (dir_.empty()) return Fail("no temporary folder");
    std::filesystem::create_directories(dir_ + "/root/games");
    // Made once per object, so a client that already trusts caFile() still does after a restart.
    // The certificate is self-signed, which lets cert.pem serve as its own CA file. The
    // subjectAltName entry is there because clients match an IP address against it.
    if (!std::filesystem::exists(dir_ + "/cert.pem")) {
      std::string cmd = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout '" + dir_ +
                        "/key.pem' -out '" + dir_ +
                        "/cert.pem' -days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 >/dev/null 2>&1";
      if (std::system(cmd.c_str()) != 0) return Fail("openssl could not make a test certificate");
      std::ifstream k(dir_ + "/key.pem"), c(dir_ + "/cert.pem");
      // ssl.pemfile below names a single file, so key and certificate are joined in it.
      std::ofstream both(dir_ + "/both.pem");
      both << k.rdbuf() << c.rdbuf();
    }
    {
      // The braces here and around the configuration close each stream, so its text is on disk
      // before the child reads it.
      std::ofstream users(dir_ + "/users");
      users << kUser << ":" << kPassword << "\n";
    }
    // Kept across restarts, so url() stays the same after Kill() and another Start().
    if (port_ == 0) port_ = FreePort();
    {
      std::ofstream conf(dir_ + "/lighttpd.conf");
      conf << "server.document-root = \"" << dir_ << "/root\"\n"
           << "server.port = " << port_ << "\nserver.bind = \"127.0.0.1\"\n"
           << "server.modules = (\"mod_webdav\", \"mod_auth\", \"mod_authn_file\", \"mod_openssl\")\n"
           << "server.errorlog = \"" << dir_ << "/error.log\"\n"
           << "ssl.engine = \"enable\"\nssl.pemfile = \"" << dir_ << "/both.pem\"\n"
           << "webdav.activate = \"enable\"\nwebdav.is-readonly = \"disable\"\n"
           << "auth.backend = \"plain\"\nauth.backend.plain.userfile = \"" << dir_ << "/users\"\n"
           << "auth.require = (\"/\" => (\"method\" => \"basic\", \"realm\" => \"wallward\", "
              "\"require\" => \"valid-user\"))\n";
    }
    pid_ = ::fork();
    // The -D flag keeps lighttpd in the foreground, so pid_ is the server itself and not a parent
    // that has already left. execl returns only on failure; _exit then ends the child without
    // running the test process's exit handlers.
    if (pid_ == 0) {
      std::string conf = dir_ + "/lighttpd.conf";
      ::execl(kBinary, kBinary, "-D", "-f", conf.c_str(), "-m", kModules, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    if (pid_ < 0) return Fail("fork failed");
    // 500 tries 10 ms apart give the server about five seconds to start listening.
    for (int i = 0; i < 500; ++i) {
      if (Accepts()) return true;
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        // waitpid has already reaped the child, so the pid is cleared before Fail() calls Kill(),
        // which would otherwise signal a number that may belong to another process.
        pid_ = -1;
        return Fail("lighttpd exited at start; see " + dir_ + "/error.log");
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return Fail("lighttpd did not start listening");
  }

  // Kills the server at once (SIGKILL): a crash, as far as a client can tell.
  void Kill() {
    // The guard matters: kill() with -1 would signal every process this user may signal. Clearing
    // pid_ afterwards makes repeated calls harmless.
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }
  void Stop() { Kill(); }

  std::string url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/games/"; }
  std::string caFile() const { return dir_ + "/cert.pem"; }
  std::string root() const { return dir_ + "/root"; }
  const std::string& problem() const { return problem_; }

  // A loopback port that nothing listens on (for a dead server).
  static int FreePort() {
    // Binding to port 0 lets the kernel pick an unused port, getsockname reads it back, and
    // closing the socket frees it for the caller.
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
  }

 private:
  static constexpr const char* kBinary = "/usr/sbin/lighttpd";
  static constexpr const char* kModules = "/usr/lib/lighttpd";

  // Returns false so that Start() can record the reason, end the child and leave in one statement.
  bool Fail(std::string why) {
    problem_ = std::move(why);
    Kill();
    return false;
  }
  // A bare TCP connect with no TLS handshake: it shows that the port is open, not that requests
  // succeed.
  bool Accepts() const {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port_));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
  }

  std::string dir_;
  std::string problem_;
  int port_ = 0;
  pid_t pid_ = -1;
};

// A loopback listener that accepts connections and never answers: a hung server.
class SilentServer {
 public:
  // accept() is never called. The kernel completes the connection into the backlog, so a client
  // connects and then waits for a reply.
  SilentServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 8);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  ~SilentServer() { ::close(fd_); }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace wwtest
