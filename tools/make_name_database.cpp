// Writes the names database ("Name Database.svdat") from the project's list of given names
// (names.txt: UTF-8, one name a line, grouped by first letter in alphabetical order).
#include "model/dialogs/SVNameDatabase.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: scrivora_make_name_database names.txt \"Name Database.svdat\"\n";
        return 2;
    }
    try {
        SVNameDatabase::BuildFromList(argv[1], argv[2]);
    } catch (const std::exception& failure) {
        std::cerr << "scrivora_make_name_database: " << failure.what() << "\n";
        return 1;
    }
    return 0;
}
