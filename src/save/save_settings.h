#pragma once

#include <string>

// The built-in secrets and constants of the save files, kept in this one place. They are
// tamper hints, not security: files written with one set of values can only be read or
// verified with the same set. Nothing may log, show or store these values.
struct SaveSettings {
    // AES-128 keys, 16 characters each: the record cipher of every encrypted save and record,
    // and the default-key cipher that only the old-layout migration reads with.
    std::string recordKey;
    std::string defaultKey;

    // The "code" key of a hero save holds one of these two distinct values (verification marker).
    int markerPending = 0;
    int markerVerified = 0;

    // The verification code is a sum of terms; term k (from 0) has the weight
    // firstWeight + k * weightStep, and is subtracted when k % signPeriod == signPeriod - 1.
    int firstWeight = 0;
    int weightStep = 0;
    int signPeriod = 1;
};

// The values in force: the built-in defaults unless a setting replaced them.
const SaveSettings& saveSettings();

// Replaces the values (a host setting, or a test); do it at start, before the first file is
// read, since the record cipher keeps the key it was made with. Keys that are not 16 characters long, equal
// marker values or a sign period below 1 are refused and the previous values stay; returns
// whether the replacement was taken.
bool replaceSaveSettings(const SaveSettings& settings);

// Back to the built-in defaults.
void restoreDefaultSaveSettings();
