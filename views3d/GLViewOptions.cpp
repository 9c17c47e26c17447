/*
 * Defines the one settings object that the 3D views share.
 */
#include "views3d/GLViewOptions.h"

GLViewOptions g_glViewOptions;
