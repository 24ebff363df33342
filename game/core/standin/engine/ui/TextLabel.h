#pragma once
#include "engine/ui/UiElements.h"
