// fxresources: writes the built form of a bundle's resource file as the build needs it.
//   fxresources <resource file (JSON)> <built file>
#include <iostream>
#include <string>

#include "platform/BuiltResources.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: fxresources <resource file (JSON)> <built file>\n";
        return 2;
    }
    std::string error;
    if (!platform::resources::buildResourceFile(argv[1], argv[2], error)) {
        std::cerr << "fxresources: " << error << "\n";
        return 1;
    }
    return 0;
}
