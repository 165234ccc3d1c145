#pragma once

class SVLockedPageMgr;
class SVXML;

// "LockedPages": one "LockedPage" per locked page of a script, with its start ("Position"), its
// lock level and index, its page number, the revision at its creation and its merged pages
// ("Deleted").

// Reads "LockedPages" from the children of the current node, when there is one, and replaces the
// manager's pages by the pages read. A page whose start is missing, no number, negative or past
// the text of textSize characters is dropped; the manager's checked replacement sorts the rest by
// start, drops exact repeats and bounds levels and indexes.
void ReadLockedPages(SVXML& xml, SVLockedPageMgr& pages, int textSize);
// Adds "LockedPages" under the current node, always, with the manager's pages in list order.
void WriteLockedPages(SVXML& xml, const SVLockedPageMgr& pages);
