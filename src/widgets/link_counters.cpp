/*
 * Keeps two link counters and a growing list of address records, all shared by the whole program
 * rather than held per panel. A record pairs a text with a number, and sendNoticeEMail turns such
 * a number back into an index into the list. Resetting zeroes the counters only; the records stay.
 */
#include <algorithm>
#include <cstring>

#include "src/widgets/notice_panel.h"

namespace {

int webLinkCount = 0;
int emailLinkCount = 0;

std::vector<sAddress>& addressList() {
    static std::vector<sAddress> list;
    return list;
}

}  // namespace

void RQNoticePanel::plusHMnumber(int kind) {
    if (kind == kWebLinkBase) {
        ++webLinkCount;
    } else if (kind == kEmailLinkBase) {
        ++emailLinkCount;
    }
}

int RQNoticePanel::getHMnumber(int kind) {
    if (kind == kWebLinkBase) return webLinkCount;
    if (kind == kEmailLinkBase) return emailLinkCount;
    return 0;
}

void RQNoticePanel::setAddress(const char* text, int number) {
    sAddress record{};
    if (text) {
        // The record starts zeroed and one byte is held back, so a text that is too long is cut
        // but still ends in a zero.
        const std::size_t length = std::min<std::size_t>(std::strlen(text), sizeof(record.text) - 1);
        std::memcpy(record.text, text, length);
    }
    record.number = number;
    addressList().push_back(record);
}

const std::vector<sAddress>& RQNoticePanel::getAddressList() { return addressList(); }

int RQNoticePanel::sendNoticeEMail(int number) {
    // Earlier texts keep their records, and numbering restarts with every box: the newest record
    // of a number is the one the text on screen made.
    const std::vector<sAddress>& list = addressList();
    for (std::size_t i = list.size(); i-- > 0;) {
        if (list[i].number == number) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void RQNoticePanel::resetLinkCounters() {
    webLinkCount = 0;
    emailLinkCount = 0;
}
