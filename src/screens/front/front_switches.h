#pragma once

// Switches the server-list reply sets that only later checks read.

extern int iReview;            // "review"
extern bool isCheckDeviceId;   // "check1"
extern bool isCheckArea;       // "check2"
extern bool isCheckServerId;   // "check3"
