#include "src/save/dun_aes.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "engine/base/log.h"
#include "src/save/save_file_io.h"
#include "src/save/save_settings.h"

namespace {

constexpr std::size_t kBlock = 16;

// Whether a decrypted block is one encryptText writes: the bytes of one chunk (no zero byte, a line
// feed only as the last), then zero bytes. A chunk that ended at a line feed or at maxChunk bytes is
// followed by more, at least the all-zero block; a shorter one ended the text. The all-zero block
// comes only last.
bool isWrittenBlock(const char* block, bool last, std::size_t maxChunk) {
    const std::size_t length = strnlen(block, kBlock);
    if (length == kBlock) return false;
    for (std::size_t i = length; i < kBlock; ++i) {
        if (block[i] != '\0') return false;
    }
    if (length == 0) return last;
    const void* lineFeed = std::memchr(block, '\n', length);
    if (lineFeed && lineFeed != block + length - 1) return false;
    const bool moreFollows = lineFeed || length == maxChunk;
    return moreFollows != last;
}

}  // namespace

void Dun_AES::ContextDeleter::operator()(evp_cipher_ctx_st* context) const { EVP_CIPHER_CTX_free(context); }

Dun_AES::Dun_AES(std::string_view key) : schedule_(EVP_CIPHER_CTX_new()) { setKey(key); }

Dun_AES::Dun_AES() : Dun_AES(saveSettings().defaultKey) {}

Dun_AES::~Dun_AES() {
    OPENSSL_cleanse(keyBuffer_, sizeof keyBuffer_);
    OPENSSL_cleanse(keyText_, sizeof keyText_);
}

void Dun_AES::setKey(std::string_view key) {
    std::memset(keyText_, 0, sizeof keyText_);
    std::memcpy(keyText_, key.data(), std::min(key.size(), sizeof keyText_));
}

void Dun_AES::SetEncryptKey() {
    std::memcpy(keyBuffer_, keyText_, sizeof keyBuffer_);
    EVP_EncryptInit_ex(schedule_.get(), EVP_aes_128_ecb(), nullptr, keyBuffer_, nullptr);
    EVP_CIPHER_CTX_set_padding(schedule_.get(), 0);
}

void Dun_AES::SetDecryptKey() {
    std::memcpy(keyBuffer_, keyText_, sizeof keyBuffer_);
    EVP_DecryptInit_ex(schedule_.get(), EVP_aes_128_ecb(), nullptr, keyBuffer_, nullptr);
    EVP_CIPHER_CTX_set_padding(schedule_.get(), 0);
}

// ECB without padding turns n whole blocks into n blocks, each on its own, so one update over
// all of them equals one block operation per chunk with the schedule set up again each time.
bool Dun_AES::runBlocks(bool encrypt, const unsigned char* in, std::size_t length, unsigned char* out) {
    int produced = 0;
    int ok = encrypt ? EVP_EncryptUpdate(schedule_.get(), out, &produced, in, static_cast<int>(length))
                     : EVP_DecryptUpdate(schedule_.get(), out, &produced, in, static_cast<int>(length));
    return ok == 1 && static_cast<std::size_t>(produced) == length;
}

Dun_AES::Block Dun_AES::my_encrypt(const unsigned char* block) {
    Block result{};
    runBlocks(true, block, kBlock, result.data());
    return result;
}

Dun_AES::Block Dun_AES::my_decrypt(const unsigned char* block) {
    Block result{};
    runBlocks(false, block, kBlock, result.data());
    return result;
}

std::string Dun_AES::encryptText(std::string_view plain) {
    // A line read with a limit of chunkSize_ - 1 bytes including its terminator.
    const std::size_t maxChunk = static_cast<std::size_t>(chunkSize_) - 2;
    std::string blocks;
    blocks.reserve((plain.size() / maxChunk + 2) * kBlock);
    std::size_t pos = 0;
    for (;;) {
        std::size_t length = 0;
        bool endedByLineFeed = false;
        while (length < maxChunk && pos + length < plain.size()) {
            if (plain[pos + length++] == '\n') {
                endedByLineFeed = true;
                break;
            }
        }
        blocks.append(plain.substr(pos, length));
        blocks.append(kBlock - length, '\0');
        pos += length;
        // Only a read that ran into the end of the text notices it.
        if (!endedByLineFeed && length < maxChunk) break;
    }
    std::string encrypted(blocks.size(), '\0');
    SetEncryptKey();
    auto* out = reinterpret_cast<unsigned char*>(encrypted.data());
    if (!runBlocks(true, reinterpret_cast<const unsigned char*>(blocks.data()), blocks.size(), out)) {
        encrypted.clear();
    }
    OPENSSL_cleanse(blocks.data(), blocks.size());
    return encrypted;
}

std::string Dun_AES::decryptText(std::string_view encrypted, bool* asWritten) {
    const std::size_t whole = encrypted.size() / kBlock * kBlock;
    if (asWritten) *asWritten = false;
    std::string blocks(whole, '\0');
    SetDecryptKey();
    auto* out = reinterpret_cast<unsigned char*>(blocks.data());
    if (whole == 0 || !runBlocks(false, reinterpret_cast<const unsigned char*>(encrypted.data()), whole, out)) {
        return {};
    }
    bool intact = whole == encrypted.size();
    std::string plain;
    plain.reserve(whole);
    for (std::size_t at = 0; at < whole; at += kBlock) {
        const char* block = blocks.data() + at;
        intact = intact && isWrittenBlock(block, at + kBlock == whole, static_cast<std::size_t>(chunkSize_) - 2);
        plain.append(block, strnlen(block, kBlock));
    }
    if (asWritten) *asWritten = intact;
    OPENSSL_cleanse(blocks.data(), blocks.size());
    return plain;
}

bool Dun_AES::Encrypt(const std::string& source, const std::string& destination) {
    std::optional<std::string> plain = save_io::readWholeFile(source);
    if (!plain) {
        engine::log("tobrenk  Dun_AES::Encrypt can not open file %s", source.c_str());
        return false;
    }
    std::string encrypted = encryptText(*plain);
    // Any text, the empty one included, encrypts to at least one block.
    return !encrypted.empty() && save_io::writeFileAtomically(destination, encrypted);
}

bool Dun_AES::Decrypt(const std::string& source, const std::string& destination) {
    std::optional<std::string> encrypted = save_io::readWholeFile(source);
    if (!encrypted) {
        engine::log("tobrenk Dun_AES::Decrypt can not open file %s", source.c_str());
        return false;
    }
    return save_io::writeFileAtomically(destination, decryptText(*encrypted));
}

void Dun_AES::RemoveFile(const std::string& path) { save_io::removeFile(path); }
