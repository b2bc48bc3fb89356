/*
 * Binds sMapFileDigest to the content table by reference, copying nothing.
 */
#include "content/content_digests.h"
#include "src/core/shared_constants.h"

const char* const (&sMapFileDigest)[17][3] = rq_content::kMapFileDigests;
