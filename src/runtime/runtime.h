// The runtime under every compiled module of the kit: start-up, imports,
// argument tables, compiled functions, class creation, interned names.
#pragma once

#include "runtime/classes.h"
#include "runtime/collections.h"
#include "runtime/function.h"
#include "runtime/module.h"
#include "runtime/names.h"
#include "runtime/object.h"
#include "runtime/signature.h"
#include "runtime/text.h"
