/*
 * Gives the characters table's export one fixed title, whichever table is passed.
 */
#include "model/tables/delegates/SVCharacterDynamicExporter.h"

std::string SVCharacterDynamicExporter::GetTableTitle(const SVDynamicTable&) const { return kTitle; }
