#include "game/presentation/HPBarHandler.h"

void HPBarHandler::Setup(int) {}

void HPBarHandler::UpdateUI(int) {}
