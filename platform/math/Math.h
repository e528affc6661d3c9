#pragma once

// Convenience include for the whole math module.

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"
#include "platform/math/Scalar.h"
#include "platform/math/Vector.h"
