#pragma once

#include <string>
#include <vector>

#include "kit/settings/Module.h"

namespace ZeltoGameKit {

// The module catalogue: display names, folders in the project, and which modules a project has.
class ModuleHelper {
public:
    ModuleHelper() = delete;

    // "App Tracking Transparency"; for a value outside the enumeration, an error line and "".
    static std::string GetName(Module module);
    // "Assets/ZeltoGameKit/" and the module's folder ("Firebase/Crashlytics"); for a value outside the
    // enumeration, an error line and "".
    static std::string GetPath(Module module);
    // The modules whose folder exists below the working directory, in enumeration order. Empty in a built
    // application, which carries no such folders.
    static std::vector<Module> GetInstalledModules();
};

}  // namespace ZeltoGameKit
