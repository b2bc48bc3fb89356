// The file cipher reads files a user can damage: any bytes must decrypt to some text without a
// crash, and any text without zero bytes must come back unchanged from its encryption.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "src/save/dun_aes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Dun_AES cipher("fuzz-key-16-char");
    std::string_view input(reinterpret_cast<const char*>(data), size);

    const std::string decrypted = cipher.decryptText(input);
    if (decrypted.size() > input.size()) std::abort();

    const std::string plain(input.substr(0, input.find('\0')));
    const std::string encrypted = cipher.encryptText(plain);
    if (encrypted.empty() || encrypted.size() % 16 != 0) std::abort();
    if (cipher.decryptText(encrypted) != plain) std::abort();
    return 0;
}
