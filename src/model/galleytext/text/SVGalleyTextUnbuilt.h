#pragma once

#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVPaintSurface.h"
#include "core/text/formats/SVAttributedString.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/formats/SVTabStop.h"
#include "core/text/ranges/SVSentence.h"

#include <stdexcept>

#pragma GCC diagnostic ignored "-Wunused-parameter"

// Work in progress: marks an operation whose topic file is not written yet.
#define SV_GALLEY_TEXT_UNBUILT() throw std::logic_error(__func__)
