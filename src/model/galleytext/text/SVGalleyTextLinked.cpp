#include "model/galleytext/text/SVGalleyText.h"

#include "model/galleytext/text/SVGalleyTextUnbuilt.h"

void SVGalleyText::SetLinkedText(std::shared_ptr<SVGalleyText> linked) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::CreateLinkedText() {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::SyncLinkedText() {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::ReleaseLinkedText() {
    SV_GALLEY_TEXT_UNBUILT();
}

std::shared_ptr<SVAbstractParagraphDataMgr> SVGalleyText::GetParagraphDataMgr() const {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::SetParagraphDataMgr(std::shared_ptr<SVAbstractParagraphDataMgr> manager) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::SetDelegate(std::weak_ptr<SVGalleyTextDelegate> delegate) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::SetRunRemovalCallbacks(RunRemovalTest test, RunRemovalNotice notice) {
    SV_GALLEY_TEXT_UNBUILT();
}

std::list<std::string> SVGalleyText::GetTypeList() const {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::SetTypeList(const std::list<std::string>& types) {
    SV_GALLEY_TEXT_UNBUILT();
}

std::list<std::string> SVGalleyText::GetList() const {
    SV_GALLEY_TEXT_UNBUILT();
}
