#pragma once

#include <functional>
#include <string>
#include <vector>

// Stands in for the diagnostic log in the throw-hook tests, which run without the rest of the
// core: it keeps the logged lines and answers a level chosen by the test.
namespace recorder {

void SetLevel(int level);
// Runs once, inside the next level query (to throw from there, say).
void OnNextLevelQuery(std::function<void()> action);
int LevelQueries();
std::vector<std::string> Lines();
void Clear();

} // namespace recorder
