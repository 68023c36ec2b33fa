#pragma once

// The transcendental functions of the game, the same to the last bit natively and in the browser: each C
// library rounds sin, cos, pow and the rest its own way, and one bit apart in a soldier's step makes
// another match after a few hundred steps. Written with IEEE double arithmetic only (which every target
// rounds alike), they also stand in for the C library's own functions of those names in the whole
// program (StableMath.cpp), so that glm, Bullet and tweeny use them too. Accurate to about one unit in
// the last place of a double, so a float result is nearly always the correctly rounded one.
class StableMath {
public:
    static double Sin(double x);
    static double Cos(double x);
    static double Tan(double x);
    static double Atan(double x);
    static double Atan2(double y, double x);
    static double Acos(double x);
    static double Asin(double x);
    static double Exp(double x);
    static double Log(double x);
    static double Pow(double x, double y);
};
