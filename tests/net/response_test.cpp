// Taking server replies apart: the reply members, the error codes, and the cleaning and parsing
// of reply text.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/core/json/reader.h"
#include "src/core/json/writer.h"
#include "src/net/curl_net_manager.h"
#include "src/net/response.h"

namespace {

using RQNet::CurlNetManager;
using RQNet::Response;

// Feeds reply texts to the parser and checks the response that comes out: success, info, extras,
// error code and printed warnings. This helper takes ownership of the raw pointer that parseReply
// returns, and the table test runs each text through it. The other tests look at error responses
// built without a reply and at the cleaning step on its own.
std::unique_ptr<Response> parsed(const std::string& text) { return std::unique_ptr<Response>(CurlNetManager::parseReply(text)); }

TEST(ResponseTest, ReplyMembersGiveSuccessInfoExtrasAndCode) {
    struct Case {
        const char* reply;
        bool success;
        const char* info;
        const char* extras;
        int error;
        int warnings;
    };
    // The order of members matters. When "s" and "f" are both present the later one decides
    // success and info, and the code becomes 3, while a repeated "s" keeps the first. An "error"
    // member after them sets 4 whatever its value; placed first, its code is replaced by the 3 of
    // the later clash.
    const std::vector<Case> cases = {
        {R"({"s" : {"a" : 1}})", true, R"({"a" : 1})", "[]", 0, 0},
        {R"({"s" : [1,2]})", true, "{\"array\" : [\n\t\t1,\n\t\t2\n\t]}", "[]", 0, 0},
        {R"({"s" : "ok"})", true, R"({"info" : "ok"})", "[]", 0, 1},
        {R"({"s" : 5})", true, R"({"info" : 5})", "[]", 0, 1},
        {R"({"f" : "busy"})", false, R"({"info" : "busy"})", "[]", 0, 1},
        {R"({"f" : 7})", false, "{}", "[]", 0, 2},
        {R"({"e" : {"c" : "EmpAward"}, "s" : {}})", true, "{}", "[\n\t{\"c\" : \"EmpAward\"}\n]", 0, 0},
        {R"({"s" : {"a" : 1}, "s" : {"a" : 2}})", true, R"({"a" : 1})", "[]", 0, 0},
        {R"({"f" : "busy", "s" : {"a" : 1}})", true, R"({"a" : 1})", "[]", 3, 1},
        {R"({"s" : {"a" : 1}, "f" : {"b" : 2}})", false, R"({"b" : 2})", "[]", 3, 0},
        {R"({"s" : {}, "error" : 0})", true, "{}", "[]", 4, 0},
        {R"({"s" : {}, "f" : {}, "error" : 1})", false, "{}", "[]", 4, 0},
        {R"({"error" : 1, "s" : {}, "f" : {}})", false, "{}", "[]", 3, 0},
        {R"({"other" : 1})", false, "{}", "[]", 0, 0},
        {"{}", false, "{}", "[]", 0, 0},
        {"", false, "{}", "[]", 0, 0},
        {"not json", false, "{}", "[]", 0, 0},
        // A broken reply keeps what was read before the error.
        {R"({"e" : 1, "s" : {"a" : 1}, "f" : )", true, R"({"a" : 1})", "[\n\t1\n]", 0, 0},
        {R"({"s" : {"a" : 1}} trailing)", true, R"({"a" : 1})", "[]", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // The capture covers the parse alone and ends before the checks, so their failure messages
        // are not swallowed.
        testing::internal::CaptureStdout();
        std::unique_ptr<Response> response = parsed(c.reply);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(response->isSuccess(), c.success);
        EXPECT_EQ(json::Writer::toString(response->getInfo()), c.info);
        EXPECT_EQ(json::Writer::toString(response->getExtras()), c.extras);
        EXPECT_EQ(response->getError(), c.error);
        std::string warnings;
        // Repeating the line builds the whole expected output, so a count of 0 also demands that
        // nothing is printed.
        for (int i = 0; i < c.warnings; ++i) warnings += "warning when loading the info\n";
        EXPECT_EQ(printed, warnings);
    }
}

TEST(ResponseTest, ErrorResponsesAreEmptyFailures) {
    for (auto code : {RQNet::Resource::ERROR_NETWORK, RQNet::Resource::ERROR_HANDLE}) {
        std::unique_ptr<Response> response(Response::getErrorResponse(code));
        EXPECT_FALSE(response->isSuccess());
        EXPECT_EQ(response->getError(), code);
        EXPECT_TRUE(response->getInfo().empty());
        EXPECT_TRUE(response->getExtras().empty());
    }
    // A default response is a failure with code 0 as well, so code 0 alone does not mean success.
    Response empty;
    EXPECT_FALSE(empty.isSuccess());
    EXPECT_EQ(empty.getError(), 0);
}

TEST(ResponseTest, CleaningBlanksAQuoteBeforeABraceExceptAtTheStart) {
    // The quote at index 0 stays. The one before {x becomes a blank, so the length is unchanged
    // and two blanks now stand in a row.
    EXPECT_EQ(CurlNetManager::cleanReply(R"("{"s" : "{x"})"), R"("{"s" :  {x"})");
    EXPECT_EQ(CurlNetManager::cleanReply(R"({"s" : "{"})"), R"({"s" :  {"})");
    EXPECT_EQ(CurlNetManager::cleanReply(R"(x"{)"), R"(x {)");
    EXPECT_EQ(CurlNetManager::cleanReply("\"{"), "\"{");
    EXPECT_EQ(CurlNetManager::cleanReply(""), "");
    // A quote after a brace is not touched, so a well-formed reply passes unchanged.
    EXPECT_EQ(CurlNetManager::cleanReply(R"({"s" : {"a" : "b"}})"), R"({"s" : {"a" : "b"}})");
}

}  // namespace
