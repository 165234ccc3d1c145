/*
 * Builds a one-pair selection block with the memory manager that the document itself uses.
 */
#include "model/galleytext/text/GalleyTextRanges.h"

#include "galley/records/gal_engine.h"

memory_ref NewGalleyPairList(memory_ref doc, std::int64_t start, std::int64_t end)
{
    const gal_select_pair pair{start, end};
    return gal_new_memory_from(gal_get_memory_manager(doc), &pair, sizeof(pair), 1);
}
