/*
 * Holds the shared services object and the fallbacks for a table or hook left unset.
 */
#include "src/model/model_services.h"

#include <string>

ModelServices& ModelServices::shared() {
    static ModelServices services;
    return services;
}

engine::Dictionary* ModelServices::rowOf(const engine::RefPtr<engine::Dictionary>& table, int key) {
    return table ? table->dictionaryForKey(std::to_string(key)) : nullptr;
}

void ModelServices::inSaveBatch(const std::function<void()>& work) const {
    if (runInSaveBatch) {
        runInSaveBatch(work);
    } else {
        // The work must run without the hook too, or its changes would be dropped.
        work();
    }
}
