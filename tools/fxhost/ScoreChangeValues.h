// Values as score files write them (JSON), built straight from what the engine holds, and the changes
// between two of them field by field as the change list shows them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FXSim.h"
#include "FXSimChanges.h"

// The name of a flag bit: of an entry, or of a note.
using FlagNamer = const char* (*)(ufourbyte);

// Appends the number in decimal, as score files and the change list write numbers.
void AppendNumber(std::string& text, std::int64_t value);

// A number, a boolean, a text, flags (a list of bit names in a file), a list, or an object whose members
// are kept in the order of their names.
struct ChangeValue {
    enum class Kind : std::uint8_t { Number, Boolean, Text, Flags, List, Object };

    // Defined where the type is complete: its members hold values of its own type.
    ChangeValue();
    ChangeValue(const ChangeValue&);
    ChangeValue(ChangeValue&&) noexcept;
    ChangeValue& operator=(const ChangeValue&);
    ChangeValue& operator=(ChangeValue&&) noexcept;
    ~ChangeValue();

    static ChangeValue Of(Kind kind, std::int64_t number = 0, FlagNamer names = nullptr) {
        ChangeValue value;
        value.kind = kind;
        value.number = number;
        value.names = names;
        return value;
    }
    static ChangeValue Number(std::int64_t number) { return Of(Kind::Number, number); }
    static ChangeValue Boolean(bool value) { return Of(Kind::Boolean, value ? 1 : 0); }
    static ChangeValue Text(std::string text) {
        ChangeValue value = Of(Kind::Text);
        value.text = std::move(text);
        return value;
    }
    static ChangeValue Flags(std::uint32_t bits, FlagNamer names) { return Of(Kind::Flags, bits, names); }
    static ChangeValue List() { return Of(Kind::List); }
    static ChangeValue Object() { return Of(Kind::Object); }

    bool IsObject() const { return kind == Kind::Object; }
    bool IsList() const { return kind == Kind::List || kind == Kind::Flags; }
    // The member of that name, nullptr when there is none.
    const ChangeValue* Find(const std::string& name) const;
    // Sets the member of that name, keeping the members in order.
    void Set(const std::string& name, ChangeValue value);
    void Erase(const std::string& name);
    // The value as JSON text: compact, members in the order of their names.
    std::string Dump() const;
    bool operator==(const ChangeValue& other) const;

    Kind kind = Kind::Number;
    std::int64_t number = 0;  // a number, a boolean as 0 or 1, flag bits
    FlagNamer names = nullptr;
    std::string text;
    std::vector<ChangeValue> elements;
    std::vector<std::pair<std::string, ChangeValue>> members;
};

// A struct's bytes, and which of its fields score files write: by default those that are not zero;
// written[field] > 0 writes the field always, < 0 never.
struct StructSide {
    const unsigned char* bytes = nullptr;
    std::span<const signed char> written = {};
};

// The fields of a struct that are not zero, as score files write them: arrays without their trailing zero
// elements, nested structs as their own fields, named flags as flags.
ChangeValue StructValue(const FXSimStructLayout& layout, const unsigned char* bytes);

// Field-by-field differences of two objects of the same shape, as "name a -> b" texts, the fields after
// first and then those only before has, each in the order of their names. Lists of objects of the same
// length (the notes of an entry) are compared element by element; flags inside notes are named as note
// flags.
void FieldChanges(const ChangeValue& before, const ChangeValue& after, const std::string& prefix,
                  std::vector<std::string>& out, FlagNamer flagNames = FXSim_EntryFlagName);

// Receives the changes of fields one at a time ("hooks[1] 0 -> -14"); a change's text is valid only during
// the call.
class FieldChangeSink {
public:
    virtual void Add(std::string_view change) = 0;
    // A change written in place: StartChange gives the text to append it to, and FinishChange takes it once
    // it is written, before the next change starts. By default the change is written in a text kept from
    // change to change and then added; a sink that collects changes in a text of its own gives that text.
    virtual std::string& StartChange() {
        m_scratch.clear();
        return m_scratch;
    }
    virtual void FinishChange() { Add(m_scratch); }

protected:
    FieldChangeSink() = default;
    FieldChangeSink(const FieldChangeSink&) = default;
    FieldChangeSink& operator=(const FieldChangeSink&) = default;
    ~FieldChangeSink() = default;

private:
    std::string m_scratch;
};

// FieldChanges of the objects two structs of the layout are written as, reading only the fields whose
// bytes differ.
void StructChanges(const FXSimStructLayout& layout, const StructSide& before, const StructSide& after,
                   const std::string& prefix, std::vector<std::string>& out,
                   FlagNamer flagNames = FXSim_EntryFlagName);
void StructChanges(const FXSimStructLayout& layout, const StructSide& before, const StructSide& after,
                   const std::string& prefix, FieldChangeSink& out,
                   FlagNamer flagNames = FXSim_EntryFlagName);

// The fields of a struct that score files write, by name ("contour[3] 5", "notes[1].noteID 1"): a list
// element by element up to its last element that is not zero, flags as the names of their bits.
void FieldValues(const FXSimStructLayout& layout, const unsigned char* bytes, std::vector<std::string>& out);
void FieldValues(const FXSimStructLayout& layout, const unsigned char* bytes, FieldChangeSink& out);
