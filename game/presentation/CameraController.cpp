#include "game/presentation/CameraController.h"

void CameraController::ShowVictoryEffect() {}
