/*
 * Only the interface's virtual destructor is defined here, out of line.
 */
#include "model/ruler/SVRulerClient.h"

SVRulerClient::~SVRulerClient() = default;
