// The libcurl transport against the loopback game server: every reply form, every transport
// failure, the refusal of a second request, and the hand-over between the two threads.

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "net_test_support.h"
#include "src/net/commands.h"
#include "tests/support/test_game_server.h"

namespace net_test {
namespace {

using Fault = rqtest::TestGameServer::Fault;

// Adds one blocking round trip to the server fixture. A test tells the loopback server how to
// answer, calls roundTrip and reads the response; tests that must look at a request in flight call
// sendCommand themselves and hold the reply back with a stall.
class TransportTest : public ServerTest {
protected:
    // Sends GetTime and waits for its response.
    RQNet::Response* roundTrip() {
        RQNet::GetTimeCommand command;
        // Raised before the send, not after it: a quick reply could clear the flag first, and it
        // would then stay true through the whole wait below.
        isConneting = true;
        EXPECT_NE(manager()->sendCommand(command), 0u);
        EXPECT_TRUE(waitForResponse());
        // The network thread publishes the reply, then clears the flag: a loaded machine may
        // show the moment between the two.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (isConneting && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(isConneting);
        // Reached even after a failed wait, because a function that returns a value cannot use the
        // ASSERT macros. Callers therefore check the pointer for null before they read from it.
        return manager()->getResponse();
    }
};

TEST_F(TransportTest, EveryReplyFormArrivesAsItsResponse) {
    struct Case {
        const char* what;
        std::string reply;
        Fault fault;
        bool success;
        int error;
        const char* infoText;
        // Rows that leave this out expect true. The cut connection is one of them: there the error
        // code 1 tells of the failure.
        bool whole = true;  // an answer of the server, not a fault on the way
    };
    // The info text is compared character by character, spaces and tabs included. Info is an
    // object in each row: a payload that is not one gets wrapped, so "1" becomes {"info" : "1"}.
    // Error 0 alone does not mean success, since a plain refusal has it too; with both s and f the
    // f payload is kept and the error is 3.
    const std::vector<Case> cases = {
        {"an object payload", R"({"s" : {"time" : "5"}})", Fault::None, true, 0, R"({"time" : "5"})"},
        {"an array payload goes under array", R"({"s" : ["a"]})", Fault::None, true, 0, "{\"array\" : [\n\t\t\"a\"\n\t]}"},
        {"a single value goes under info", R"({"s" : "1"})", Fault::None, true, 0, R"({"info" : "1"})"},
        {"a refusal", R"({"f" : "name contains filter"})", Fault::None, false, 0, R"({"info" : "name contains filter"})"},
        {"both s and f", R"({"s" : {}, "f" : {"x" : "1"}})", Fault::None, false, 3, R"({"x" : "1"})"},
        {"a server error", R"({"error" : "db"})", Fault::None, false, 4, "{}"},
        {"an empty object", "{}", Fault::None, false, 0, "{}"},
        {"malformed JSON keeps what came before the error", R"({"s" : {"a" : "1"}, "e" : [)", Fault::None, true, 0, R"({"a" : "1"})", false},
        {"an empty body", "", Fault::EmptyBody, false, 0, "{}", false},
        {"an HTTP error page is parsed like any reply", "", Fault::HttpError, false, 0, "{}", false},
        {"a refusal under HTTP 500", "", Fault::ServerErrorRefusal, false, 0, R"({"info" : "db down"})", false},
        {"a redirect is not followed", "", Fault::Redirect, false, 0, R"({"info" : "moved"})", false},
        {"a cut connection is a network failure", "", Fault::CutConnection, false, 1, "{}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.fault == Fault::None) {
            server->setReply("GetTime", c.reply);
        } else {
            server->setFault("GetTime", c.fault);
        }
        RQNet::Response* response = roundTrip();
        ASSERT_NE(response, nullptr);
        EXPECT_EQ(response->isSuccess(), c.success);
        EXPECT_EQ(response->getError(), c.error);
        EXPECT_EQ(json::Writer::toString(response->getInfo()), c.infoText);
        EXPECT_EQ(response->isWholeReply(), c.whole);
    }
}

TEST_F(TransportTest, AStalledTransferTimesOutAsANetworkFailure) {
    RQNet::netSettings().transferTimeoutSeconds = 1;
    server->setFault("GetTime", Fault::Stall);
    const auto start = std::chrono::steady_clock::now();
    RQNet::Response* response = roundTrip();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    ASSERT_NE(response, nullptr);
    EXPECT_FALSE(response->isSuccess());
    EXPECT_EQ(response->getError(), RQNet::Resource::ERROR_NETWORK);
}

TEST_F(TransportTest, AReplyLongerThanTheBoundIsANetworkFailureAsACutConnectionIs) {
    // A string reply of n bytes in all: {"s" : "xxx..."}.
    const auto replyOf = [](std::size_t bytes) { return R"({"s" : ")" + std::string(bytes - 10, 'x') + R"("})"; };
    struct Case {
        const char* what;
        std::size_t bound;  // 0: the shipped bound
        std::size_t replyBytes;
        bool arrives;
    };
    // The first two rows pin the limit as inclusive. The other two only bracket the shipped one:
    // 1u << 20 is 1048576 bytes and must pass, 5u << 20 is 5242880 and must not.
    const Case cases[] = {
        {"exactly the bound arrives", 4096, 4096, true},
        {"one byte more is dropped", 4096, 4097, false},
        {"a reply of 5 MB is beyond the shipped bound", 0, 5u << 20, false},
        {"a reply of 1 MB is within it", 0, 1u << 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh NetSettings supplies the shipped bound. It has to be put back for the rows with
        // 0, or the 4096 of the rows before would still hold and the 1 MB reply would be dropped.
        RQNet::netSettings().maxReplyBytes = c.bound ? c.bound : RQNet::NetSettings().maxReplyBytes;
        // The text around the x's takes 10 bytes, 8 before and 2 after, so a reply of 4096 bytes
        // is filled with 4086 x's.
        server->setReply("GetTime", replyOf(c.replyBytes));
        RQNet::Response* response = roundTrip();
        ASSERT_NE(response, nullptr);
        EXPECT_EQ(response->isSuccess(), c.arrives);
        EXPECT_EQ(response->getError(), c.arrives ? 0 : RQNet::Resource::ERROR_NETWORK);
        // An empty object is written as {}, two characters, so more than two means that some info
        // arrived.
        EXPECT_EQ(json::Writer::toString(response->getInfo()).size() > 2, c.arrives) << "nothing of a dropped reply is kept";
    }
}

TEST_F(TransportTest, ARefusedConnectionIsANetworkFailure) {
    const std::string closed = server->address();
    server.reset();  // nothing listens on that port any more
    sCurServerUrl = closed;
    RQNet::Response* response = roundTrip();
    ASSERT_NE(response, nullptr);
    EXPECT_FALSE(response->isSuccess());
    EXPECT_EQ(response->getError(), RQNet::Resource::ERROR_NETWORK);
    server = std::make_unique<rqtest::TestGameServer>();
}

TEST_F(TransportTest, TheTestSwitchSendsToTheTestEndpoint) {
    isTestServer = true;
    sTestServerHost = "127.0.0.1:1";
    // Only the address is computed; nothing is sent. The test host gets the path appended, while
    // the normal address below is the server's own as it stands.
    EXPECT_EQ(RQNet::CurlNetManager::currentAddress(), "127.0.0.1:1/Rivenquest_test/Rivenquest.php");
    isTestServer = false;
    EXPECT_EQ(RQNet::CurlNetManager::currentAddress(), server->address());
}

TEST_F(TransportTest, ASecondSendWhileOneIsInFlightIsRefusedAndChangesNothing) {
    server->setFault("GetTime", Fault::Stall);
    RQNet::GetTimeCommand first;
    RQNet::RefreshCommand second(9);
    const std::uint64_t serial = manager()->sendCommand(first);
    ASSERT_NE(serial, 0u);
    // Waits until the server holds the first request, so the second send surely meets one in
    // flight.
    ASSERT_TRUE(server->waitForRequests(1, std::chrono::seconds(5)));

    EXPECT_EQ(manager()->sendCommand(second), 0u);
    auto* curl = static_cast<RQNet::CurlNetManager*>(manager());
    EXPECT_EQ(curl->getRequest()["c"].as<json::String>().value(), "GetTime");
    EXPECT_FALSE(manager()->hasResponse());

    server->releaseStall();
    ASSERT_TRUE(waitForResponse());
    EXPECT_TRUE(manager()->responseOf(serial)->isSuccess());
    EXPECT_EQ(server->requestCount(), 1u);
}

TEST_F(TransportTest, AReplyIsKeptForItsOwnRequestWhenTheNextOneIsSent) {
    server->setReply("GetTime", R"({"s" : {"which" : "first"}})");
    RQNet::GetTimeCommand first;
    const std::uint64_t firstSerial = manager()->sendCommand(first);
    ASSERT_TRUE(waitForResponse());

    // The stall holds the second reply back, which keeps open the moment where the first reply is
    // complete and the second request has none.
    server->setFault("Refresh", Fault::Stall);
    RQNet::RefreshCommand second(9);
    const std::uint64_t secondSerial = manager()->sendCommand(second);
    ASSERT_NE(secondSerial, 0u);
    EXPECT_FALSE(manager()->hasResponse());
    EXPECT_EQ(manager()->responseOf(secondSerial), nullptr);
    // The shared pointer keeps this response alive once the manager goes on to the second one; the
    // plain pointer from getResponse gives no such hold.
    std::shared_ptr<RQNet::Response> kept = manager()->responseOf(firstSerial);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->getInfo()["which"].as<json::String>().value(), "first");

    server->releaseStall();
    ASSERT_TRUE(waitForResponse());
    // The first reply stays valid for whoever still reads it.
    EXPECT_EQ(kept->getInfo()["which"].as<json::String>().value(), "first");
    EXPECT_NE(manager()->responseOf(secondSerial), nullptr);
}

void* noHandle() { return nullptr; }
bool noThread(void* (*)(void*), void*) { return false; }

TEST_F(TransportTest, AMissingHandleOrWorkerCompletesAtOnceWithCode2) {
    for (bool handleFails : {true, false}) {
        SCOPED_TRACE(handleFails ? "no handle" : "no worker thread");
        // Each pass must start from the default hooks, or the second would still have the failing
        // handle of the first and would not test the thread alone.
        RQNet::CurlNetManager::resetHooks();
        if (handleFails) {
            RQNet::CurlNetManager::hooks().createHandle = &noHandle;
        } else {
            RQNet::CurlNetManager::hooks().startThread = &noThread;
        }
        isConneting = true;
        RQNet::GetTimeCommand command;
        // The send is accepted with a serial even though it fails. The outcome is complete when
        // sendCommand returns, so the checks below do not wait.
        EXPECT_NE(manager()->sendCommand(command), 0u);
        EXPECT_TRUE(manager()->hasResponse());
        EXPECT_FALSE(isConneting);
        EXPECT_FALSE(manager()->isRequestInFlight());
        EXPECT_EQ(manager()->getResponse()->getError(), RQNet::Resource::ERROR_HANDLE);
    }
    EXPECT_EQ(server->requestCount(), 0u);
}

TEST_F(TransportTest, DeletingTheManagerUnderARunningWorkerIsSafe) {
    server->setFault("GetTime", Fault::Stall);
    RQNet::GetTimeCommand command;
    isConneting = true;
    ASSERT_NE(manager()->sendCommand(command), 0u);
    // Makes sure that the worker is inside its transfer, waiting for the stalled reply, when the
    // manager is deleted.
    ASSERT_TRUE(server->waitForRequests(1, std::chrono::seconds(5)));
    RQNet::NetManager::delInstance();

    // A fresh manager has empty caches and no response, and its request works.
    EXPECT_EQ(manager()->getResponse(), nullptr);
    EXPECT_TRUE(manager()->getUser().empty());
    // The release lets the old worker's request end, and clearCanned then takes the stall off
    // GetTime, so the round trip below gets an ordinary answer.
    server->releaseStall();
    server->clearCanned();
    RQNet::Response* response = roundTrip();
    ASSERT_NE(response, nullptr);
    EXPECT_TRUE(response->isSuccess());
    // Let the orphaned worker finish while the test can still see it fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

std::string deviceForTest() { return "dev-secret-42"; }
std::string macForTest() { return "00:11:22:33:44:55"; }

TEST_F(TransportTest, BodiesAreLoggedOnlyWithTheDebugSwitchAndNeverTheDeviceDetails) {
    townLinks().deviceId = &deviceForTest;
    townLinks().macAddress = &macForTest;
    // The reply repeats both values, so the received text is tested for them as well as the sent
    // one.
    server->setReply("Server", R"({"s" : {"device" : "dev-secret-42", "mac" : "00:11:22:33:44:55"}})");
    for (bool logging : {false, true}) {
        SCOPED_TRACE(logging ? "debug switch on" : "debug switch off");
        RQNet::netSettings().logTraffic = logging;
        testing::internal::CaptureStdout();
        RQNet::GetServerCommand command;
        manager()->sendCommand(command);
        ASSERT_TRUE(waitForResponse());
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(printed.find("dev-secret-42"), std::string::npos);
        EXPECT_EQ(printed.find("00:11:22:33:44:55"), std::string::npos);
        // With the switch on, finding both markers proves that traffic was printed, so the missing
        // device details above mean they were left out and not that nothing was logged.
        EXPECT_EQ(printed.find(" de send ") != std::string::npos, logging);
        EXPECT_EQ(printed.find("recv is ") != std::string::npos, logging);
    }
    // The server itself got the real device id.
    EXPECT_NE(server->lastRequest().message.find("dev-secret-42"), std::string::npos);
}

}  // namespace
}  // namespace net_test
