/*
 * Defines the switches, which start at zero or false.
 */
#include "src/screens/front/front_switches.h"

int iReview = 0;
bool isCheckDeviceId = false;
bool isCheckArea = false;
bool isCheckServerId = false;
