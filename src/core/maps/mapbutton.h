#pragma once
// The mouse buttons the map editors tell apart.

enum class MapButton { Left, Right, Other };
