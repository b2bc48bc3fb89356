// The integrity tests: the table files against their built-in digests, the arena's JSON files
// against the digests in the save, and the save's verification code with its marker.
#include <algorithm>
#include <string>
#include <vector>

#include "src/core/configuration.h"
#include "src/core/game_tools_random.h"
#include "src/core/utility_json.h"
#include "src/model/equipment.h"
#include "src/model/hero.h"
#include "src/save/game_data_internal.h"
#include "src/save/middle.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/save/save_backup_rules.h"
#include "src/save/save_settings.h"
#include "content/content_digests.h"

namespace {

RQUserDefault* store() { return RQUserDefault::sharedUserDefault(); }

// Adds term after term with the configured weights and signs (see save_settings.h).
class WeightedSum {
public:
    explicit WeightedSum(const SaveSettings& settings) : settings_(settings) {}
    // The weight grows by weightStep with each term, and the last term of every signPeriod is
    // subtracted. With first weight 1, step 2 and period 3, the terms 5, 5, 5 give 5 + 15 - 25 =
    // -5. signPeriod must not be 0.
    void add(double value) {
        const double weight = settings_.firstWeight + static_cast<double>(settings_.weightStep) * index_;
        const bool subtract = index_ % settings_.signPeriod == settings_.signPeriod - 1;
        total_ += subtract ? -value * weight : value * weight;
        ++index_;
    }
    void add(const AttributeValue& attribute) {
        add(attribute.type);
        add(attribute.value);
        add(attribute.max);
    }
    double total() const { return total_; }

private:
    // Held by reference, so the settings must outlive the sum.
    const SaveSettings& settings_;
    long long index_ = 0;
    double total_ = 0;
};

}  // namespace

void RQDataBase::checkFileModify() {
    if (!isCheckDataFile) {
        isFileNotModify = true;
        return;
    }
    // The digests are computed by the build from the shipped files.
    for (int i = 0; i < rq_content::kTableFileCount; ++i) {
        isFileNotModify = Middle::shared()->DunMD5(rq_content::kTableFiles[i], rq_content::kTableDigests[i]);
        // The flag is overwritten for each file, so the loop must stop at the first mismatch;
        // otherwise a later matching file would set it back to true.
        if (!isFileNotModify) return;
    }
}

bool RQDataBase::checkJsonFileModify() {
    isJsonFileNotModify = true;
    if (isTestMode) return isJsonFileNotModify;
    for (const char* file : {"npcPractice.json", "npcDefeated.json"}) {
        const std::string path = Utility::pathBesideSave(file);
        // The file name is also the save key of its digest. A file is compared only when both it
        // and its digest exist, and after one mismatch the result stays false.
        if (isJsonFileNotModify && Utility::isExistFile(path) && store()->isExistNode(file)) {
            isJsonFileNotModify = Middle::shared()->DunMD5(path, store()->getStringForKey(file));
        }
    }
    return isJsonFileNotModify;
}

// The weight of a term depends on its position, so the order and number of terms are part of the
// stored format. Adding, removing or moving one changes the result for the same save, and codes
// stored earlier no longer match.
double RQDataBase::getVerificationCode() {
    WeightedSum sum(saveSettings());
    sum.add(getGoldNum());
    sum.add(getDiaNum());
    sum.add(getDiamondBuy());
    // Without a hero a 0 is added instead of nothing, so this term still takes its position.
    sum.add(mainHero ? mainHero->getLevel() : 0);
    if (mainHero) {
        for (RQEquipment* piece : mainHero->getEquipmentList()) {
            if (!piece) continue;
            sum.add(piece->id);
            sum.add(piece->upgradeLevel);
            sum.add(piece->quality);
            // Counts the same attributes the shop's save text would hold: at most `quality`, and
            // none for a negative one. Quality 2 with four rolled attributes adds two of them,
            // which is six terms.
            const std::size_t count = std::min(piece->randomAttributes.size(), static_cast<std::size_t>(std::max(0, piece->quality)));
            for (std::size_t i = 0; i < count; ++i) sum.add(piece->randomAttributes[i]);
            if (piece->equipmentType == 5) sum.add(piece->baseAttribute1);
        }
    }
    for (int i = 0; i < 15; ++i) sum.add(getPickList(i));
    sum.add(store()->getIntegerForKey("user_id"));
    sum.add(store()->getIntegerForKey("curServerId"));
    sum.add(store()->getIntegerForKey("curAccountId"));
    return sum.total();
}

// Changes only the marker; the code under "mbp" stays as last stored until setVerificationCode
// replaces both.
void RQDataBase::markVerificationPending() { store()->setIntegerForKey("code", saveSettings().markerPending); }

// The code is computed from the values at this moment, so gold, equipment and the rest must be
// updated before the call. The batch puts the code and its marker into the same write.
void RQDataBase::setVerificationCode() {
    RQUserDefault::SaveCounter batch;
    store()->setDoubleForKey("mbp", getVerificationCode());
    store()->setIntegerForKey("code", saveSettings().markerVerified);
}

void RQDataBase::readVerify_time() {
    // -1 means not read yet. Later calls keep the value in memory, including one set by
    // saveVerify_time.
    if (verifyTime == -1) verifyTime = game_data::wholeSeconds(store()->getDoubleForKey("start_time"));
}

void RQDataBase::saveVerify_time() {
    verifyTime = static_cast<int>(GameTools::secondsNow());
    store()->setStringForKey("start_time", std::to_string(verifyTime));
}
