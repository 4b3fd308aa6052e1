// The reference content server: files of its folder as raw bytes, nothing
// outside it, per-path request counts, and the failure modes tests use.
#include "content/ContentServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Console.h"
#include "engine/network/HttpClient.h"
#include "support/TestEnv.h"

namespace {

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;

// Members are built in the order they stand: root, then the server whose config lambda reads root,
// then the client. With root declared after the server the lambda would read an unbuilt string.
// The constructor body runs last, so both files exist before the server starts.
struct Served {
  std::string root = testenv::makeTempSubdir("content");
  vserver::ContentServer server{[this] {
    vserver::ContentServerConfig c;
    c.root = root;
    return c;
  }()};
  Served() {
    testenv::writeFile(root + "velto/part_version.txt", "2\n");
    testenv::writeFile(root + "../secret.txt", "outside");  // next to the folder, not in it
    EXPECT_TRUE(server.start());
  }
  HttpResponse get(const std::string& path) {
    HttpRequest r;
    r.url = server.baseUrl() + path;
    r.timeoutSeconds = 3;
    return client.sendImmediate(r);
  }
  HttpClient client{1};
};

TEST(ContentServer, ServesFilesAsRawBytesAndCountsEachPath) {
  engine::LogCapture capture;
  Served s;
  HttpResponse r = s.get("/velto/part_version.txt");
  EXPECT_EQ(r.responseCode, 200);
  EXPECT_EQ(r.body, "2\n");
  s.get("/velto/part_version.txt");
  s.get("/velto/none.zip");
  EXPECT_EQ(s.server.requestCount("/velto/part_version.txt"), 2);
  EXPECT_EQ(s.server.requestCount("/velto/none.zip"), 1);
  // Two reads of the file and one miss make 3: a path with no file behind it is counted too.
  EXPECT_EQ(s.server.totalRequests(), 3);
}

TEST(ContentServer, NeverServesAPathThatLeavesItsFolder) {
  engine::LogCapture capture;
  Served s;
  // Lets the third path climb through a real folder: from velto/inner three steps up end beside
  // the root, where secret.txt lies. Without the folder a 404 could come just from inner being
  // missing.
  std::filesystem::create_directories(s.root + "velto/inner");
  // Encoded dot segments reach the server as they are (the client folds
  // only plain ones).
  for (const char* path : {"/velto/../../secret.txt", "/%2e%2e/secret.txt",
                           "/velto/inner/..%2f..%2f..%2fsecret.txt", "/..%5csecret.txt", "/velto"}) {
    HttpResponse r = s.get(path);
    EXPECT_EQ(r.responseCode, 404) << path;
    EXPECT_EQ(r.body.find("outside"), std::string::npos) << path;
  }
  // Counts are kept under the decoded path. Only /%2e%2e/secret.txt decodes to this one, hence 1,
  // and the count shows that the request did arrive.
  EXPECT_EQ(s.server.requestCount("/../secret.txt"), 1) << "refused by the server itself";
}

TEST(ContentServer, AnswersChosenPathsWithTheirFailure) {
  engine::LogCapture capture;
  Served s;
  struct Case {
    vserver::ContentFailure failure;
    long status;
    bool succeed;
  };
  const Case cases[] = {{vserver::ContentFailure::NotFound, 404, true},
                        {vserver::ContentFailure::ServerError, 500, true},
                        {vserver::ContentFailure::CutOff, 200, false},
                        {vserver::ContentFailure::NoLength, 200, true}};
  for (const Case& c : cases) {
    s.server.setFailure("/velto/part_version.txt", c.failure);
    HttpResponse r = s.get("/velto/part_version.txt");
    EXPECT_EQ(r.succeed, c.succeed) << static_cast<int>(c.failure);
    // A cut-off reply counts as failed on the client, so its status is not compared.
    if (c.succeed) EXPECT_EQ(r.responseCode, c.status) << static_cast<int>(c.failure);
  }
  // The last case left NoLength set, so this read still gets that kind of reply.
  EXPECT_EQ(s.get("/velto/part_version.txt").body, "2\n") << "served whole without announcing its length";
  vserver::ContentFailure parsed;
  EXPECT_TRUE(vserver::ContentServer::parseFailure("endless", &parsed));
  EXPECT_EQ(parsed, vserver::ContentFailure::Endless);
  EXPECT_FALSE(vserver::ContentServer::parseFailure("teapot", &parsed));
}

TEST(ContentServer, StopsPromptlyWhileAReplyIsStalled) {
  engine::LogCapture capture;
  Served s;
  s.server.setFailure("/velto/part_version.txt", vserver::ContentFailure::Stall);
  std::thread client([&] { s.get("/velto/part_version.txt"); });
  // Gives the request time to reach the server, so that stop() meets a reply already stalled.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  auto start = std::chrono::steady_clock::now();
  s.server.stop();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  // The thread uses s by reference and must end before s is destroyed; a std::thread still
  // joinable at its destruction would also terminate the program.
  client.join();
}

}  // namespace
