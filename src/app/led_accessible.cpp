#include "led_accessible.h"
