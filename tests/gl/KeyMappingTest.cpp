// The desktop port's keys and gamepad buttons as the engine's actions.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/sdl/KeyMapping.hpp"

namespace {

using engine::KeyAction;

// Checks how the SDL port turns raw input into engine actions. Small helpers build the events by
// hand, so no keyboard or controller is needed, and each test walks a table of named cases. Keys
// and buttons go through KeyActionOf one event at a time, so the order of that table does not
// matter. Stick motion depends on what came before, so those cases feed a whole sequence to one
// StickMoves object and compare the list of answers.
SDL_Event Key(SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint32 type = SDL_KEYDOWN) {
    SDL_Event event{};
    // SDL_Event is a union, and its type tells the reader which member is valid, so it must match
    // the member filled in below.
    event.type = type;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    return event;
}

// The type is a parameter so that the same button can also be sent as a release: A going down
// gives Press, A coming up gives no action.
SDL_Event Button(Uint8 button, Uint32 type = SDL_CONTROLLERBUTTONDOWN) {
    SDL_Event event{};
    event.type = type;
    event.cbutton.button = button;
    return event;
}

TEST(KeyMapping, KeysAndButtonsGiveTheirActions) {
    const struct {
        const char* what;
        SDL_Event event;
        // An empty optional means the event gives no action, and it never compares equal to an
        // optional holding one.
        std::optional<KeyAction> action;
    } cases[] = {
        {"Tab", Key(SDLK_TAB), KeyAction::Next},
        {"Shift-Tab", Key(SDLK_TAB, KMOD_LSHIFT), KeyAction::Previous},
        {"right Shift-Tab", Key(SDLK_TAB, KMOD_RSHIFT), KeyAction::Previous},
        {"Ctrl-Tab is still Tab", Key(SDLK_TAB, KMOD_LCTRL), KeyAction::Next},
        {"up", Key(SDLK_UP), KeyAction::Up},
        {"down", Key(SDLK_DOWN), KeyAction::Down},
        {"left", Key(SDLK_LEFT), KeyAction::Left},
        {"right", Key(SDLK_RIGHT), KeyAction::Right},
        {"Enter", Key(SDLK_RETURN), KeyAction::Press},
        {"keypad Enter", Key(SDLK_KP_ENTER), KeyAction::Press},
        {"Space", Key(SDLK_SPACE), KeyAction::Press},
        {"Escape", Key(SDLK_ESCAPE), KeyAction::Back},
        {"1", Key(SDLK_1), KeyAction::Pick1},
        {"2", Key(SDLK_2), KeyAction::Pick2},
        {"3", Key(SDLK_3), KeyAction::Pick3},
        {"keypad 3", Key(SDLK_KP_3), KeyAction::Pick3},
        {"4 picks nothing", Key(SDLK_4), std::nullopt},
        {"a letter", Key(SDLK_a), std::nullopt},
        {"a key let go", Key(SDLK_RETURN, KMOD_NONE, SDL_KEYUP), std::nullopt},
        {"d-pad up", Button(SDL_CONTROLLER_BUTTON_DPAD_UP), KeyAction::Up},
        {"d-pad down", Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN), KeyAction::Down},
        {"d-pad left", Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT), KeyAction::Left},
        {"d-pad right", Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), KeyAction::Right},
        {"A", Button(SDL_CONTROLLER_BUTTON_A), KeyAction::Press},
        {"B", Button(SDL_CONTROLLER_BUTTON_B), KeyAction::Back},
        {"right shoulder", Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), KeyAction::Next},
        {"left shoulder", Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), KeyAction::Previous},
        {"Y", Button(SDL_CONTROLLER_BUTTON_Y), std::nullopt},
        {"A let go", Button(SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLERBUTTONUP), std::nullopt},
    };
    for (const auto& c : cases) {
        // EXPECT rather than ASSERT lets the remaining rows run after a mismatch.
        EXPECT_EQ(platform::sdl::KeyActionOf(c.event), c.action) << c.what;
    }
}

// The value is signed, and its sign picks the direction on the axis. Cases that leave out the
// controller id all speak for controller 0.
SDL_Event Stick(Uint8 axis, Sint16 value, SDL_JoystickID which = 0) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = which;
    event.caxis.axis = axis;
    event.caxis.value = value;
    return event;
}

// The left stick moves as the d-pad does: once per push past half way, again only after it came
// back near the middle; each axis and each controller on its own.
TEST(KeyMapping, TheLeftStickMovesOncePerPush) {
    constexpr Uint8 kX = SDL_CONTROLLER_AXIS_LEFTX;
    constexpr Uint8 kY = SDL_CONTROLLER_AXIS_LEFTY;
    using Moves = std::vector<std::optional<KeyAction>>;
    const struct {
        const char* what;
        std::vector<SDL_Event> events;
        // One entry per event, in the same order, with {} where the event gives no move. Crossing
        // over shows it: 20000 gives Right, -20000 gives nothing because the stick has not been
        // back, 0 gives nothing but frees the axis, and the second -20000 gives Left.
        Moves moves;
    } cases[] = {
        {"a push right", {Stick(kX, 30000)}, {KeyAction::Right}},
        {"left", {Stick(kX, -30000)}, {KeyAction::Left}},
        {"down is the axis growing", {Stick(kY, 30000)}, {KeyAction::Down}},
        {"up", {Stick(kY, -20000)}, {KeyAction::Up}},
        {"a small tilt is nothing", {Stick(kX, 12000), Stick(kY, -12000)}, {{}, {}}},
        {"held is one move",
         {Stick(kX, 20000), Stick(kX, 32767), Stick(kX, 12000)},
         {KeyAction::Right, {}, {}}},
        {"back to the middle and pushed again",
         {Stick(kX, 20000), Stick(kX, 2000), Stick(kX, 20000)},
         {KeyAction::Right, {}, KeyAction::Right}},
        {"pushed straight across to the other side waits for the middle",
         {Stick(kX, 20000), Stick(kX, -20000), Stick(kX, 0), Stick(kX, -20000)},
         {KeyAction::Right, {}, {}, KeyAction::Left}},
        {"the axes are apart",
         {Stick(kX, 20000), Stick(kY, 20000)},
         {KeyAction::Right, KeyAction::Down}},
        {"so are the controllers",
         {Stick(kX, 20000, 0), Stick(kX, 20000, 1)},
         {KeyAction::Right, KeyAction::Right}},
        {"the right stick is not the ring's",
         {Stick(SDL_CONTROLLER_AXIS_RIGHTX, 30000), Stick(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000)},
         {{}, {}}},
        {"nor a key", {Key(SDLK_RIGHT)}, {{}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each case, since a push is remembered: the first case ends with the
        // stick held right, which would swallow the push left of the second.
        platform::sdl::StickMoves stick;
        Moves moves;
        for (const SDL_Event& event : c.events) {
            // Empty answers are kept too, so that positions line up with the events and a move
            // given too early or too late fails.
            moves.push_back(stick.Take(event));
        }
        EXPECT_EQ(moves, c.moves);
    }
}

}  // namespace
