// The fields of a record kept as JSON, declared by name, usually in the record's `jsonFields`:
//
//     struct Stage {
//         std::vector<PANEL_TYPE> panels;
//         static constexpr auto jsonFields =
//             std::make_tuple(engine::JsonField{"panels", &Stage::panels});
//     };
//
// A field may be required, and every integer in it (the field itself, or each entry of its
// arrays; an enumeration by its raw value) may be bounded:
//
//     engine::JsonField{"score", &Game::score}.Required().Within(0, 1000)
//
// Only a declaration: it needs no JSON library, so that a header declaring a record stays light.
// The files that read or write one include JsonReader.hpp.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

template <class Record, class Member>
struct JsonField {
    std::string_view name;
    Member Record::*member;
    bool required = false;
    bool bounded = false;
    std::int64_t min = 0;
    std::int64_t max = 0;

    // A text without this key is refused; otherwise the field keeps its value.
    constexpr JsonField Required() const {
        JsonField field = *this;
        field.required = true;
        return field;
    }
    // Every integer of the field lies in [low, high].
    constexpr JsonField Within(std::int64_t low, std::int64_t high) const {
        JsonField field = *this;
        field.bounded = true;
        field.min = low;
        field.max = high;
        return field;
    }
};

// Spelt out because clang before 17 cannot deduce an aggregate's arguments by itself.
template <class Record, class Member>
JsonField(std::string_view, Member Record::*) -> JsonField<Record, Member>;
template <class Record, class Member>
JsonField(const char*, Member Record::*) -> JsonField<Record, Member>;

}  // namespace engine
