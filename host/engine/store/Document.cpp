#include "Document.h"

namespace fxengine {

Document::Document(utwobyte id, std::string name)
    : m_id(id), m_name(std::move(name)), m_window(std::make_unique<DocumentWindow>(DocumentWindow{id})) {}

OpaqueWindowPtr* Document::WindowHandle() const {
    // The handle type is opaque to callers; the engine hands out the address of its own window object.
    return reinterpret_cast<OpaqueWindowPtr*>(m_window.get());
}

}  // namespace fxengine
