/*
 * Loads a plug-in bundle with dlopen, resolves its seven entry points and calls them in the host's
 * order: main, Ext_getversion and Ext_init in Start, then enumeration, menu status and invocation,
 * and Ext_terminate last. Around each of these calls, CurrentResources makes the bundle's resource
 * file current and restores the previous one afterwards. A LoadedBundle owns its library handle
 * and its resource file, and its destructor releases both after terminating a started bundle.
 * FindBundles and ResolveBundle turn a folder or a plug-in name into bundle paths.
 */
#include "LoadedBundle.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "FXFunctions.h"
#include "platform/Events.h"

namespace fs = std::filesystem;

// Makes the bundle's resource file current for one call into the bundle, as the host does.
class LoadedBundle::CurrentResources {
public:
    // The previous file is saved before the switch, so nested or consecutive calls each give back
    // what they found.
    explicit CurrentResources(const LoadedBundle& bundle) : m_previous(platform::resources::current()) {
        platform::resources::use(bundle.m_resources);
    }
    ~CurrentResources() { platform::resources::use(m_previous); }
    CurrentResources(const CurrentResources&) = delete;
    CurrentResources& operator=(const CurrentResources&) = delete;

private:
    platform::resources::ResFile m_previous;
};

namespace {

// On a missing symbol, fn is left null and error names the symbol. Load adds the bundle name.
template <class Fn>
bool Resolve(void* library, const char* name, Fn& fn, std::string& error) {
    fn = reinterpret_cast<Fn>(dlsym(library, name));
    if (!fn) {
        error = std::string("the bundle does not export ") + name;
    }
    return fn != nullptr;
}

// Stops at the first zero unit or at capacity, so a field the bundle filled to the end without a
// terminator is still read within bounds.
std::u16string Text(const eUniChar16* units, std::size_t capacity) {
    std::size_t length = 0;
    while (length < capacity && units[length] != 0) {
        ++length;
    }
    return std::u16string(units, length);
}

}  // namespace

// On any failure the partly built bundle is destroyed on return. Its destructor closes whatever
// was opened, and Terminate does nothing because the bundle was never started.
std::unique_ptr<LoadedBundle> LoadedBundle::Load(const std::string& path, std::string& error) {
    if (!fs::is_regular_file(path)) {
        error = "no bundle file at " + path;
        return nullptr;
    }
    std::unique_ptr<LoadedBundle> bundle(new LoadedBundle());
    bundle->m_name = fs::path(path).stem().string();
    // For example, "/p/Foo.so" gives "/p/Foo.rsrc". The resource file is opened before the
    // library, so a bundle without one is never loaded.
    const std::string resourcePath = fs::path(path).replace_extension(".rsrc").string();
    std::string resourceError;
    bundle->m_resources = platform::resources::open(resourcePath, resourceError);
    if (!bundle->m_resources) {
        error = "cannot open the resource file of " + bundle->m_name + ": " + resourceError;
        return nullptr;
    }
    // Each bundle keeps its own symbols: its framework state must not be shared with another bundle.
    bundle->m_library = dlopen(fs::absolute(path).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!bundle->m_library) {
        const char* reason = dlerror();
        error = "cannot load " + path + ": " + (reason ? reason : "unknown reason");
        return nullptr;
    }
    void* library = bundle->m_library;
    // The || chain stops at the first symbol that is missing, so error names only that symbol.
    if (!Resolve(library, FX_BUNDLE_MAIN, bundle->m_main, error) ||
        !Resolve(library, FX_EXT_GETVERSION, bundle->m_getVersion, error) ||
        !Resolve(library, FX_EXT_INIT, bundle->m_init, error) ||
        !Resolve(library, FX_EXT_ENUMERATE, bundle->m_enumerate, error) ||
        !Resolve(library, FX_EXT_GETMENUSTATUS, bundle->m_getMenuStatus, error) ||
        !Resolve(library, FX_EXT_INVOKE, bundle->m_invoke, error) ||
        !Resolve(library, FX_EXT_TERMINATE, bundle->m_terminate, error)) {
        error = bundle->m_name + ": " + error;
        return nullptr;
    }
    return bundle;
}

LoadedBundle::~LoadedBundle() {
    Terminate();
    if (m_library) {
        dlclose(m_library);
    }
    if (m_resources) {
        platform::resources::close(m_resources);
    }
}

// The steps run in a fixed order, and each one depends on the one before it succeeding. m_started
// is set only after Ext_init succeeds, so a bundle that failed partway is not terminated.
bool LoadedBundle::Start(ufourbyte hostVersion, std::string& error) {
    CurrentResources current(*this);
    // The host passes two non-zero values of its own to main.
    if (m_main(1, 1) != 1) {
        error = m_name + ": main refused to load (it found no host engine or could not read the process)";
        return false;
    }
    ufourbyte version = hostVersion;
    m_interfaceVersion = m_getVersion(&version);
    if (static_cast<ufourbyte>(m_interfaceVersion) != FX_PLUGIN_INTERFACE_VERSION) {
        error = m_name + ": unexpected interface version";
        return false;
    }
    // The same static address is passed on every Start of every bundle in the process.
    static int initData = 0;
    m_initFlags = 0;
    if (!m_init(&initData, &m_initFlags)) {
        error = m_name + ": Ext_init failed";
        return false;
    }
    m_started = true;
    return true;
}

std::vector<MenuItem> LoadedBundle::Enumerate() {
    CurrentResources current(*this);
    std::vector<MenuItem> items;
    static int enumerateData = 0;
    // The index counts up from 0 until the bundle returns false. The record is zeroed before each
    // call, so fields the bundle leaves unset read as zero or as empty text.
    for (fourbyte index = 0;; ++index) {
        FXMenuItemRecord record;
        std::memset(&record, 0, sizeof record);
        if (!m_enumerate(&enumerateData, index, &record)) {
            break;
        }
        items.push_back({Text(record.menuText, std::size(record.menuText)),
                         Text(record.helpText, std::size(record.helpText)),
                         Text(record.menuTextAgain, std::size(record.menuTextAgain)), record.formA,
                         record.formB, record.flags});
    }
    return items;
}

bool LoadedBundle::IsEnabled(int index) {
    CurrentResources current(*this);
    return m_getMenuStatus(index) != 0;
}

// The command event goes out first, and the regions are read before the bundle's resources become
// current. The selection pointer is null when the current document has no selection; the whole
// region is always passed.
fourbyte LoadedBundle::Invoke(int index, std::uint32_t modifiers) {
    platform::events::sendCommandEvent(modifiers);
    EREGION document{};
    EREGION selection{};
    EREGION whole{};
    const bool selected = FX_GetCurERegions(&document, &selection, &whole, FX_INTERFACE_VERSION) != 0;
    CurrentResources current(*this);
    return m_invoke(FX_GetCurrentWindow(FX_INTERFACE_VERSION), index, selected ? &selection : nullptr,
                    &whole);
}

// Runs at most once per Start, so calling it explicitly and then again from the destructor calls
// Ext_terminate only once.
void LoadedBundle::Terminate() {
    if (m_started) {
        CurrentResources current(*this);
        m_terminate();
        m_started = false;
    }
}

// A folder that is missing or unreadable gives an empty list, because the error is ignored. Only
// regular files ending in ".so" are kept.
std::vector<std::string> FindBundles(const std::string& folder) {
    std::vector<std::string> bundles;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
        if (entry.is_regular_file() && entry.path().extension() == ".so") {
            bundles.push_back(entry.path().string());
        }
    }
    std::sort(bundles.begin(), bundles.end());
    return bundles;
}

// "Foo" with folder "/b" gives "/b/Foo.so". "x/Foo" or "Foo.so" is returned unchanged and is read
// relative to the working directory.
std::string ResolveBundle(const std::string& nameOrPath, const std::string& folder) {
    if (nameOrPath.find('/') != std::string::npos || fs::path(nameOrPath).extension() == ".so") {
        return nameOrPath;
    }
    return (fs::path(folder) / (nameOrPath + ".so")).string();
}
