#include "model/galleytext/text/SVGalleyText.h"

#include "model/galleytext/text/SVGalleyTextUnbuilt.h"

bool SVGalleyText::IsReadOnly() const {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::SetReadOnly(bool readOnly) {
    SV_GALLEY_TEXT_UNBUILT();
}

bool SVGalleyText::ShouldDisplayHiddenText() const {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::SetShouldDisplayHiddenText(SVGalleyHiddenText mode) {
    SV_GALLEY_TEXT_UNBUILT();
}

bool SVGalleyText::SupportsHiddenText() const {
    SV_GALLEY_TEXT_UNBUILT();
}

bool SVGalleyText::UsesSmartQuotes() const {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::SetSmartQuotes(bool on) {
    SV_GALLEY_TEXT_UNBUILT();
}

bool SVGalleyText::GetShowInvisibles() const {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::SetShowInvisibles(bool on) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::SetEngineFlag8(bool on) {
    SV_GALLEY_TEXT_UNBUILT();
}

bool SVGalleyText::AreImagesShown() const {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::SetShowImages(bool show) {
    SV_GALLEY_TEXT_UNBUILT();
}

bool SVGalleyText::IsPrintingPage() const {
    SV_GALLEY_TEXT_UNBUILT();
}

bool SVGalleyText::GetAttribute0x80() const {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::SetAttribute0x80(bool on) {
    SV_GALLEY_TEXT_UNBUILT();
}

bool SVGalleyText::GetAttribute0x800() const {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::SetAttribute0x800(bool on) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::SetAttribute0x4000000(bool on) {
    SV_GALLEY_TEXT_UNBUILT();
}

bool SVGalleyText::SetLockFlag(bool on) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::SetFitPageToView(int value) {
    SV_GALLEY_TEXT_UNBUILT();
}

SVColor SVGalleyText::GetBackgroundColor() const {
    SV_GALLEY_TEXT_UNBUILT();
}

SVColor SVGalleyText::GetDefaultBackgroundColor() const {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::SetBackgroundColor(const SVColor& color) {
    SV_GALLEY_TEXT_UNBUILT();
}

SVColor SVGalleyText::GetTextColor() const {
    SV_GALLEY_TEXT_UNBUILT();
}

SVColor SVGalleyText::GetDefaultTextColor() const {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::SetTextColor(const SVColor& color) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::SetInvisiblesColor(const SVColor& color) {
    SV_GALLEY_TEXT_UNBUILT();
}

int SVGalleyText::GetScale() const {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::SetScale(int thousandths) {
    SV_GALLEY_TEXT_UNBUILT();
}

int SVGalleyText::GetEngineScale() const {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::SetEngineScale(int thousandths) {
    SV_GALLEY_TEXT_UNBUILT();
}

SVGenericRect<int> SVGalleyText::ScaleRect(const SVGenericRect<int>& rect, double factor) {
    SV_GALLEY_TEXT_UNBUILT();
}

std::string SVGalleyText::GetWatermarkText() const {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::SetWatermarkText(const std::string& text) {
    SV_GALLEY_TEXT_UNBUILT();
}
