// The runtime under every compiled module of the kit: start-up, imports,
// argument tables, compiled functions and closures, class creation, interned
// names, and the small helpers module code reads with.
#pragma once

#include "runtime/classes.h"
#include "runtime/closure.h"
#include "runtime/collections.h"
#include "runtime/function.h"
#include "runtime/module.h"
#include "runtime/names.h"
#include "runtime/object.h"
#include "runtime/signature.h"
#include "runtime/text.h"
#include "runtime/unpack.h"
