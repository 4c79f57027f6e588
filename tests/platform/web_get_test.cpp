/*
 * Drives HTTP transfers against a loopback server and checks how each one ends: as a success, a
 * server error or a network error. Start hands back a request handle, Finish polls it until the
 * worker is done, and after that the tests read result(). Where timing matters, a test calls Hold
 * before Start, so the server's silence is under its control and not left to chance.
 */
#include "platform/web_get.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/curl_global.h"
#include "support/loopback_http_server.h"

namespace {

using Outcome = ww::WebGetResult::Outcome;

// Waits in real time for the worker, with a bound so that a fault fails instead of hanging.
bool Finish(const ww::WebGet& request) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!request.isDone() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  // Asked afresh, so a request that ends just as the bound runs out still counts as finished.
  return request.isDone();
}

TEST(WebGet, AnswersWithTheBodyOrTellsServerFromNetworkErrors) {
  wwtest::LoopbackHttpServer server;
  struct Case {
    int status;
    std::string body;
    Outcome outcome;
    std::string expectBody;
  } cases[] = {
      {200, "ABC\nDEF\n", Outcome::Success, "ABC\nDEF\n"},
      {204, "", Outcome::Success, ""},
      {404, "no such file", Outcome::ServerError, ""},
      {500, "broken", Outcome::ServerError, ""},
  };
  for (const Case& c : cases) {
    server.Answer(c.status, c.body);
    auto request = ww::WebGet::Start(server.url() + "/img/tmp/code.txt", {});
    // Fatal on failure, because result() is read next and needs a finished request.
    ASSERT_TRUE(Finish(*request)) << c.status;
    EXPECT_EQ(request->result().outcome, c.outcome) << c.status;
    EXPECT_EQ(request->result().status, c.status);
    // The text sent with an error is not passed on: the 404 answers "no such file", yet the body
    // stays empty.
    EXPECT_EQ(request->result().body, c.expectBody) << c.status;
  }
  // One request per case; the fatal check also guards the index below.
  ASSERT_EQ(server.requests().size(), 4u);
  EXPECT_EQ(server.requests()[0], "GET /img/tmp/code.txt HTTP/1.1");
}

TEST(WebGet, ClosedPortsOtherSchemesAndOverlongAnswersAreNetworkErrors) {
  auto closed =
      ww::WebGet::Start("http://127.0.0.1:" + std::to_string(wwtest::LoopbackHttpServer::ClosedPort()) + "/x");
  auto file = ww::WebGet::Start("file:///etc/hostname");
  auto noScheme = ww::WebGet::Start("127.0.0.1/x");
  wwtest::LoopbackHttpServer server;
  server.Answer(200, std::string(5000, 'x'));
  ww::WebGetOptions small;
  // The answer is 5000 bytes long, five times this limit, and must fail with an empty body instead
  // of a cut one.
  small.maxBodyBytes = 1000;
  auto tooLong = ww::WebGet::Start(server.url() + "/big", small);
  for (auto* r : {closed.get(), file.get(), noScheme.get(), tooLong.get()}) {
    ASSERT_TRUE(Finish(*r));
    EXPECT_EQ(r->result().outcome, Outcome::NetworkError) << r->result().error;
    EXPECT_TRUE(r->result().body.empty());
    EXPECT_FALSE(r->result().error.empty());
  }
}

TEST(WebGet, TheCallerGoesOnWhileTheServerIsSilent) {
  wwtest::LoopbackHttpServer server;
  server.Answer(200, "late");
  server.Hold();
  auto request = ww::WebGet::Start(server.url() + "/slow", {});
  // Start came back while the server still holds the answer: the transfer is the worker's.
  EXPECT_FALSE(request->isDone());
  server.Release();
  ASSERT_TRUE(Finish(*request));
  EXPECT_TRUE(request->result().ok());
  EXPECT_EQ(request->result().body, "late");
}

TEST(WebGet, ASilentServerTimesOut) {
  wwtest::LoopbackHttpServer server;
  server.Hold();
  ww::WebGetOptions quick;
  // Far below the ten seconds of Finish, so the request must end by its own timeout.
  quick.timeoutSeconds = 0.3f;
  auto request = ww::WebGet::Start(server.url() + "/slow", quick);
  ASSERT_TRUE(Finish(*request));
  EXPECT_EQ(request->result().outcome, Outcome::NetworkError);
  server.Release();
}

// Were the handle to wait for the transfer, it would wait for the held server
// (ten seconds of timeout); it comes back at once instead.
TEST(WebGet, DroppingARequestInFlightDoesNotWaitForIt) {
  wwtest::LoopbackHttpServer server;
  server.Hold();
  auto request = ww::WebGet::Start(server.url() + "/slow", {});
  // Only once the server holds the request is it truly in flight; dropped earlier, it would prove
  // nothing.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!server.holding() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_TRUE(server.holding());
  auto start = std::chrono::steady_clock::now();
  request.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  server.Release();
}

TEST(CurlGlobal, SetUpOnceWhoeverAsksFirst) {
  std::vector<std::thread> callers;
  // Atomic because eight threads add to it; the joins come before the read.
  std::atomic<int> ok{0};
  for (int i = 0; i < 8; ++i) callers.emplace_back([&] { ok += ww::EnsureCurlGlobalInit() ? 1 : 0; });
  for (auto& t : callers) t.join();
  EXPECT_EQ(ok.load(), 8);
}

}  // namespace
