// Server replies are outside input: any bytes must clean and parse into a response, and every
// object in it must download as a hero without a crash or an escaping exception.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/dictionary.h"
#include "engine/base/ref.h"
#include "src/model/hero.h"
#include "src/net/curl_net_manager.h"
#include "src/net/json_factory.h"
#include "src/net/response.h"

namespace {

void download(const json::UnknownElement& element) {
    if (!element.is<json::Object>()) return;
    RQNet::JsonFactory* factory = RQNet::JsonFactory::getInstance();
    const json::Object& object = element.as<json::Object>();
    factory->createArrayFromJson(object)->release();
    factory->createEquipmentFromJson(object)->release();
    factory->createHeroFromObject(object)->release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<RQNet::Response> response(RQNet::CurlNetManager::parseReply(RQNet::CurlNetManager::cleanReply(text)));
    download(response->getInfo());
    for (const json::UnknownElement& extra : response->getExtras()) download(extra);
    auto list = response->getInfo().find("array");
    if (list != response->getInfo().end() && list->element.is<json::Array>()) {
        for (const json::UnknownElement& entry : list->element.as<json::Array>()) download(entry);
    }
    engine::AutoreleasePool::current().drain();
    return 0;
}
