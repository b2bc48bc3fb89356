#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

struct evp_cipher_ctx_st;

// The file cipher of the save and record files: AES-128, every block on its own (ECB).
//
// File format: the plain text is cut line-wise into chunks that end after 15 bytes or right
// after a line feed; each chunk is zero-padded to one 16-byte block and encrypted alone. The
// end of the text is only noticed by a read that finds nothing, so a text that ends with a line
// feed or with a full 15-byte chunk (and the empty text) gets one more all-zero block.
// Decryption keeps each block's bytes up to its first zero byte and ignores a trailing part
// shorter than a block, so plain texts must not contain zero bytes.
class Dun_AES {
public:
    using Block = std::array<unsigned char, 16>;

    // The key has 16 characters; a shorter one is zero-filled, a longer one cut.
    explicit Dun_AES(std::string_view key);
    // The built-in default key (see save_settings.h).
    Dun_AES();
    ~Dun_AES();
    Dun_AES(const Dun_AES&) = delete;
    Dun_AES& operator=(const Dun_AES&) = delete;

    void setKey(std::string_view key);
    void SetEncryptKey();
    void SetDecryptKey();
    // One block through the schedule set up last.
    Block my_encrypt(const unsigned char* block);
    Block my_decrypt(const unsigned char* block);

    // File to file. A source that cannot be opened is logged and leaves the destination as it
    // was. The destination is replaced whole or not at all; false when it could not be written.
    bool Encrypt(const std::string& source, const std::string& destination);
    bool Decrypt(const std::string& source, const std::string& destination);
    static void RemoveFile(const std::string& path);

    // The same formats in memory. With `asWritten`, decryption also tells whether every block is
    // one that encryptText writes (its chunk, then only zero bytes; a short chunk ending in a line
    // feed unless it is the last) and nothing trails the last block: a damaged or cut file fails
    // this almost always, even where the text it gives still reads as XML.
    std::string encryptText(std::string_view plain);
    std::string decryptText(std::string_view encrypted, bool* asWritten = nullptr);

private:
    struct ContextDeleter {
        void operator()(evp_cipher_ctx_st* context) const;
    };
    bool runBlocks(bool encrypt, const unsigned char* in, std::size_t length, unsigned char* out);

    unsigned char keyBuffer_[16] = {};
    unsigned char keyText_[16] = {};
    std::unique_ptr<evp_cipher_ctx_st, ContextDeleter> schedule_;
    int chunkSize_ = 17;
};
