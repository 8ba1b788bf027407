#pragma once
// The plane geometry library Geomira: every exported routine.

#include "geometry/GeoBasic.h"
#include "geometry/AnyAngleRect.h"
#include "geometry/ArcGeometry.h"
#include "geometry/SegmentCrossing.h"
#include "geometry/LineGeometry.h"
#include "geometry/ContourDirection.h"
#include "geometry/ArcRouting.h"
#include "geometry/CircleArcCrossing.h"
#include "geometry/PolygonGeometry.h"
