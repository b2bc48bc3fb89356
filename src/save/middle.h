#pragma once

#include <memory>
#include <string>
#include <string_view>

class Dun_AES;

// The process-wide holder of the two file ciphers and of the file digests.
class Middle {
public:
    // Made on first use and kept until the process ends.
    static Middle* shared();

    // The record cipher of every encrypted save and record file; owned by Middle.
    Dun_AES* getAES();
    // The default-key cipher, only for reading files of the old layout; owned by Middle.
    Dun_AES* getRSA();

    // The MD5 of the file's bytes as 32 upper-case hexadecimal characters; "" when the file is
    // missing or empty. Asset names and absolute paths are both accepted.
    std::string getFileMD5(const std::string& path);
    // Whether the file's digest is exactly `expected`; a mismatch (a missing file included) is logged.
    bool DunMD5(const std::string& path, const std::string& expected);
    // The text of a word-list entry.
    std::string getFileWord(const std::string& file, const std::string& key);
    // Ends the process at once with exit status 0.
    [[noreturn]] void quitApp();

    static Middle* s_pSharedMiddle;

private:
    Middle() = default;
    std::unique_ptr<Dun_AES> recordCipher_;
    std::unique_ptr<Dun_AES> defaultKeyCipher_;
};

// MD5 of the bytes in the digest form above ("" for no bytes).
std::string md5UpperHex(std::string_view bytes);
