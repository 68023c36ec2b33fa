#pragma once

// Registers the component types of every library with the scene loader, once at start-up.
void RegisterModules();
