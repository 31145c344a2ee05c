#pragma once

// The mouse module: pointer position, buttons, cursor and input grab.

#include "runtime/Module.h"

namespace jarn {
namespace mouse {

class Mouse : public Module {
public:
    ~Mouse() override = 0;
};

} // namespace mouse
} // namespace jarn
