/*
 * Makes the file ciphers on first request and turns bytes into MD5 text. A file's digest is taken
 * by reading it whole and passing the bytes to md5UpperHex, which also serves texts in memory, so
 * both kinds compare directly.
 */
#include "src/save/middle.h"

#include <openssl/evp.h>

#include <cstdlib>
#include <optional>

#include "engine/base/log.h"
#include "engine/resources/file_utils.h"
#include "src/core/utility_words.h"
#include "src/save/dun_aes.h"
#include "src/save/save_settings.h"

Middle* Middle::s_pSharedMiddle = nullptr;

Middle* Middle::shared() {
    if (!s_pSharedMiddle) s_pSharedMiddle = new Middle();
    return s_pSharedMiddle;
}

Dun_AES* Middle::getAES() {
    // The key is read from the settings only when the cipher is made; a later change there does
    // not reach it.
    if (!recordCipher_) recordCipher_ = std::make_unique<Dun_AES>(saveSettings().recordKey);
    return recordCipher_.get();
}

Dun_AES* Middle::getRSA() {
    if (!defaultKeyCipher_) defaultKeyCipher_ = std::make_unique<Dun_AES>();
    return defaultKeyCipher_.get();
}

std::string md5UpperHex(std::string_view bytes) {
    if (bytes.empty()) return {};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) return {};
    static const char kHex[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0x3A becomes "3A", and the 16 bytes of an MD5 give 32
        // characters.
        text.push_back(kHex[digest[i] >> 4]);
        text.push_back(kHex[digest[i] & 0x0F]);
    }
    return text;
}

std::string Middle::getFileMD5(const std::string& path) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string fullPath = files.fullPathFromRelativePath(path);
    // The notice is off only during the read, and the former setting is put back so that a caller
    // who had disabled it keeps it so.
    const bool notify = files.isPopupNotify();
    files.setPopupNotify(false);
    std::optional<std::string> bytes = files.getFileData(fullPath);
    files.setPopupNotify(notify);
    return bytes ? md5UpperHex(*bytes) : std::string();
}

bool Middle::DunMD5(const std::string& path, const std::string& expected) {
    const std::string digest = getFileMD5(path);
    // A missing or empty file never matches, not even an empty expectation.
    if (!digest.empty() && digest == expected) return true;
    engine::log("tobrenk File %s had changed!", path.c_str());
    return false;
}

std::string Middle::getFileWord(const std::string& file, const std::string& key) {
    return Utility::getWordWithFile(file, key);
}

// Static destructors and atexit handlers still run, but locals of the calling functions are not
// destroyed.
void Middle::quitApp() { std::exit(0); }
