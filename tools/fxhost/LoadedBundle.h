// A plug-in bundle loaded and driven the way the host drives it: dlopen, main, Ext_getversion, Ext_init,
// enumeration, menu status, invocation and Ext_terminate, with the bundle's resource file current around
// every call into it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FXPluginInterface.h"
#include "platform/Resources.h"

struct MenuItem {
    std::u16string menuText;
    std::u16string helpText;
    std::u16string menuTextAgain;
    utwobyte formA = 0;
    utwobyte formB = 0;
    ufourbyte flags = 0;
};

class LoadedBundle {
public:
    // Loads the bundle at path (a .so file, its resource file beside it with the extension .rsrc).
    // Returns null and explains the failure in error.
    static std::unique_ptr<LoadedBundle> Load(const std::string& path, std::string& error);
    ~LoadedBundle();
    LoadedBundle(const LoadedBundle&) = delete;
    LoadedBundle& operator=(const LoadedBundle&) = delete;

    // main, Ext_getversion with the host version value, Ext_init. False, with the reason, on failure.
    bool Start(ufourbyte hostVersion, std::string& error);
    // The interface version the bundle answered and the flag word Ext_init returned.
    fourbyte InterfaceVersion() const { return m_interfaceVersion; }
    ufourbyte InitFlags() const { return m_initFlags; }

    // Items 0, 1, ... until the bundle refuses an index.
    std::vector<MenuItem> Enumerate();
    bool IsEnabled(int index);
    // Sends the command event with the modifiers, then invokes the item over the current document.
    fourbyte Invoke(int index, std::uint32_t modifiers);
    // Ext_terminate; also done by the destructor of a started bundle.
    void Terminate();

    const std::string& Name() const { return m_name; }

private:
    LoadedBundle() = default;
    class CurrentResources;

    std::string m_name;
    void* m_library = nullptr;
    platform::resources::ResFile m_resources = platform::resources::kNoResFile;
    bool m_started = false;
    fourbyte m_interfaceVersion = 0;
    ufourbyte m_initFlags = 0;
    FXBundleMainFn m_main = nullptr;
    FXExtGetVersionFn m_getVersion = nullptr;
    FXExtInitFn m_init = nullptr;
    FXExtEnumerateFn m_enumerate = nullptr;
    FXExtGetMenuStatusFn m_getMenuStatus = nullptr;
    FXExtInvokeFn m_invoke = nullptr;
    FXExtTerminateFn m_terminate = nullptr;
};

// The bundle files of a folder, sorted by name.
std::vector<std::string> FindBundles(const std::string& folder);
// A bundle given by path, or by plug-in name in the folder.
std::string ResolveBundle(const std::string& nameOrPath, const std::string& folder);
