// SPDX-License-Identifier: GPL-3.0-or-later
// Photograph for the info dialog: a large white parabolic dish on a lattice
// mount, standing on a meadow before a row of trees, a lattice radio mast to
// its right, under an overcast sky.  Rendered by make-photo.
#version 3.7;

global_settings {
  assumed_gamma 1.0
  max_trace_level 6
}

// ---------------------------------------------------------------- camera
camera {
  perspective
  location <-4, 1.7, -34>
  look_at <3, 10.5, 0>
  right x * image_width / image_height
  angle 62
}

// ---------------------------------------------------------------- light
// Overcast: a bright diffuse sky from above, a weak sun behind the clouds.
light_source {
  <-60, 160, -90>
  color rgb <0.80, 0.80, 0.82>
  area_light <40, 0, 0>, <0, 0, 40>, 4, 4
  adaptive 1
}
light_source { <80, 60, -120> color rgb 0.35 shadowless }
light_source { <0, 200, 0> color rgb 0.30 shadowless }

sky_sphere {
  pigment {
    gradient y
    color_map {
      [0.00 color rgb <0.80, 0.81, 0.83>]
      [0.15 color rgb <0.74, 0.75, 0.78>]
      [0.50 color rgb <0.60, 0.62, 0.66>]
      [1.00 color rgb <0.52, 0.54, 0.58>]
    }
  }
  // soft cloud structure
  pigment {
    bozo
    turbulence 0.8
    octaves 5
    lambda 2.2
    scale <0.35, 0.08, 0.35>
    color_map {
      [0.0 color rgbt <0.90, 0.90, 0.92, 0.55>]
      [0.5 color rgbt <0.70, 0.71, 0.74, 0.75>]
      [1.0 color rgbt <0.55, 0.56, 0.60, 0.60>]
    }
  }
}

fog {
  fog_type 2
  distance 900
  color rgb <0.76, 0.77, 0.80>
  fog_offset 0
  fog_alt 30
}

// ---------------------------------------------------------------- meadow
plane {
  y, 0
  texture {
    pigment {
      bozo
      turbulence 0.6
      scale 3
      color_map {
        [0.0 color rgb <0.20, 0.36, 0.10>]
        [0.5 color rgb <0.28, 0.45, 0.13>]
        [1.0 color rgb <0.34, 0.50, 0.16>]
      }
    }
    normal { bumps 0.4 scale 0.15 }
    finish { diffuse 0.8 ambient 0.12 }
  }
}

// ---------------------------------------------------------------- trees
#declare R = seed(1234);
#declare TreeLeaf = texture {
  pigment {
    granite
    scale 2
    color_map {
      [0.0 color rgb <0.07, 0.17, 0.06>]
      [0.6 color rgb <0.12, 0.25, 0.08>]
      [1.0 color rgb <0.18, 0.32, 0.10>]
    }
  }
  normal { bumps 1.2 scale 0.6 }
  finish { diffuse 0.75 ambient 0.10 }
}
#declare Conifer = texture {
  pigment { color rgb <0.05, 0.13, 0.06> }
  normal { bumps 1.0 scale 0.4 }
  finish { diffuse 0.7 ambient 0.08 }
}
#macro Broadleaf(P, H)
  #local Tint = 0.8 + rand(R) * 0.4;
  union {
    cylinder { <0, 0, 0>, <0, H * 0.5, 0>, H * 0.03
      pigment { color rgb <0.20, 0.15, 0.10> } }
    #local I = 0;
    #while (I < 14)
      #local Ang = rand(R) * 2 * pi;
      #local Rad = sqrt(rand(R)) * H * 0.26;
      sphere {
        <Rad * cos(Ang), H * (0.50 + rand(R) * 0.36), Rad * sin(Ang)>,
        H * (0.13 + rand(R) * 0.07)
        texture { TreeLeaf pigment { color rgb <0.11, 0.24, 0.08> * Tint } }
      }
      #local I = I + 1;
    #end
    translate P
  }
#end
#macro Fir(P, H)
  union {
    cone { <0, H * 0.12, 0>, H * 0.20, <0, H, 0>, 0 texture { Conifer } }
    cylinder { <0, 0, 0>, <0, H * 0.15, 0>, H * 0.025
      pigment { color rgb <0.18, 0.13, 0.09> } }
    translate P
  }
#end

// back row of the wood
#declare X = -120;
#while (X < 160)
  #declare Z = 95 + rand(R) * 25;
  #declare H = 13 + rand(R) * 8;
  #if (rand(R) < 0.35)
    Fir(<X, 0, Z>, H * 1.2)
  #else
    Broadleaf(<X, 0, Z>, H)
  #end
  #declare X = X + 3 + rand(R) * 3.5;
#end
// a few trees a little nearer
#declare X = -110;
#while (X < 150)
  #declare Z = 75 + rand(R) * 15;
  #declare H = 10 + rand(R) * 6;
  Broadleaf(<X, 0, Z>, H)
  #declare X = X + 12 + rand(R) * 16;
#end

// ---------------------------------------------------------------- materials
#declare DishWhite = texture {
  pigment { color rgb <0.93, 0.93, 0.92> }
  finish { diffuse 0.85 ambient 0.18 specular 0.15 roughness 0.05 }
}
#declare Steel = texture {
  pigment { color rgb <0.78, 0.78, 0.77> }
  finish { diffuse 0.8 ambient 0.15 specular 0.2 }
}
#declare DarkSteel = texture {
  pigment { color rgb <0.45, 0.45, 0.46> }
  finish { diffuse 0.8 ambient 0.12 }
}

// ---------------------------------------------------------------- dish
// Paraboloid y = r^2 / (4 F), diameter 2 * Rd, opening along +y.
#declare Rd = 10;
#declare F = 7.5;
#declare Depth = Rd * Rd / (4 * F);
#declare Shell = 0.18;

#declare Reflector = lathe {
  linear_spline
  2 * 21 + 1,
  #declare I = 0;
  #while (I <= 20)
    #declare Rr = Rd * I / 20;
    <Rr, Rr * Rr / (4 * F)>,
    #declare I = I + 1;
  #end
  #declare I = 20;
  #while (I >= 0)
    #declare Rr = Rd * I / 20;
    <max(Rr - 0.01, 0), Rr * Rr / (4 * F) - Shell>,
    #declare I = I - 1;
  #end
  <0, 0>
  texture { DishWhite }
}

#declare Dish = union {
  object { Reflector }
  // rim
  torus { Rd, 0.12 translate y * Depth texture { DishWhite } }
  // panel seams: faint rings on the surface
  #declare I = 1;
  #while (I < 4)
    #declare Rr = Rd * I / 4;
    torus { Rr, 0.04 translate y * (Rr * Rr / (4 * F) + 0.02)
      texture { pigment { color rgb 0.86 } finish { ambient 0.16 } } }
    #declare I = I + 1;
  #end
  // four feed legs from the rim to the focus
  #declare A = 45;
  #while (A < 360)
    cylinder {
      <Rd * 0.92 * cos(radians(A)), Rd * Rd * 0.8464 / (4 * F), Rd * 0.92 * sin(radians(A))>,
      <0, F - 0.6, 0>, 0.10
      texture { DishWhite }
    }
    #declare A = A + 90;
  #end
  // feed horn housing at the focus
  cylinder { <0, F - 1.0, 0>, <0, F + 0.4, 0>, 0.55 texture { DishWhite } }
  cone { <0, F - 1.0, 0>, 0.55, <0, F - 1.4, 0>, 0.35 texture { DarkSteel } }
  // back structure: hub and radial ribs
  cylinder { <0, -0.2, 0>, <0, -1.6, 0>, 1.3 texture { Steel } }
  #declare A = 0;
  #while (A < 360)
    cylinder {
      <0, -1.2, 0>,
      <Rd * 0.7 * cos(radians(A)), Rd * Rd * 0.49 / (4 * F) - 0.3, Rd * 0.7 * sin(radians(A))>,
      0.09
      texture { Steel }
    }
    #declare A = A + 30;
  #end
}

// ---------------------------------------------------------------- mount
#macro Strut(P1, P2, Rad)
  cylinder { P1, P2, Rad }
#end

// Tapered four-legged lattice pedestal from the ground up to height Hm.
#declare Hm = 11;
#declare Wb = 4.2;   // half width at the foot
#declare Wt = 1.4;   // half width at the head
#declare Levels = 5;
#declare Pedestal = union {
  #declare L = 0;
  #while (L < Levels)
    #declare Y0 = Hm * L / Levels;
    #declare Y1 = Hm * (L + 1) / Levels;
    #declare W0 = Wb + (Wt - Wb) * L / Levels;
    #declare W1 = Wb + (Wt - Wb) * (L + 1) / Levels;
    #declare C = 0;
    #while (C < 4)
      #declare Ang0 = radians(45 + 90 * C);
      #declare Ang1 = radians(45 + 90 * (C + 1));
      #declare S = sqrt(2);
      #declare A0 = <W0 * S * cos(Ang0), Y0, W0 * S * sin(Ang0)>;
      #declare B0 = <W0 * S * cos(Ang1), Y0, W0 * S * sin(Ang1)>;
      #declare A1 = <W1 * S * cos(Ang0), Y1, W1 * S * sin(Ang0)>;
      #declare B1 = <W1 * S * cos(Ang1), Y1, W1 * S * sin(Ang1)>;
      Strut(A0, A1, 0.16)          // leg
      Strut(A1, B1, 0.08)          // horizontal
      Strut(A0, B1, 0.06)          // diagonals
      Strut(B0, A1, 0.06)
      #declare C = C + 1;
    #end
    #declare L = L + 1;
  #end
  // turntable head and yoke
  cylinder { <0, Hm, 0>, <0, Hm + 0.6, 0>, 2.0 }
  box { <-1.6, Hm + 0.6, -0.5>, <-1.2, Hm + 3.0, 0.5> }
  box { < 1.2, Hm + 0.6, -0.5>, < 1.6, Hm + 3.0, 0.5> }
  cylinder { <-1.9, Hm + 2.6, 0>, <1.9, Hm + 2.6, 0>, 0.35 }
  // concrete footings
  #declare C = 0;
  #while (C < 4)
    #declare Ang0 = radians(45 + 90 * C);
    cylinder { <Wb * sqrt(2) * cos(Ang0), -0.1, Wb * sqrt(2) * sin(Ang0)>,
               <Wb * sqrt(2) * cos(Ang0), 0.35, Wb * sqrt(2) * sin(Ang0)>, 0.6
               texture { pigment { color rgb <0.62, 0.61, 0.58> } } }
    #declare C = C + 1;
  #end
  texture { Steel }
}

union {
  object { Pedestal }
  object {
    Dish
    translate y * 1.8          // hub clears the elevation axle
    rotate x * -48             // elevation: looking up and towards the viewer
    translate y * (Hm + 2.6)
  }
  rotate y * 22
  translate <0, 0, 0>
}

// ---------------------------------------------------------------- mast
// Tall triangular lattice radio mast to the right, red and white bands.
#declare MastH = 58;
#declare MastW = 1.8;
#declare MastSeg = 2.2;
#declare Mast = union {
  #declare Y = 0;
  #declare N = 0;
  #while (Y < MastH)
    #declare Band = mod(floor(Y / 8.5), 2);
    #declare Tex = texture {
      pigment { #if (Band = 0) color rgb <0.72, 0.10, 0.06> #else color rgb <0.95, 0.95, 0.93> #end }
      finish { ambient 0.10 diffuse 0.9 }
    }
    #declare K = 0;
    #while (K < 3)
      #declare P0 = <MastW * cos(radians(120 * K)), Y, MastW * sin(radians(120 * K))>;
      #declare P1 = <MastW * cos(radians(120 * (K + 1))), Y, MastW * sin(radians(120 * (K + 1)))>;
      cylinder { P0, P0 + y * MastSeg, 0.30 texture { Tex } }
      cylinder { P0, P1 + y * MastSeg, 0.14 texture { Tex } }
      cylinder { P0, P1, 0.14 texture { Tex } }
      #declare K = K + 1;
    #end
    #declare Y = Y + MastSeg;
  #end
  // guy wires
  #declare G = 0;
  #while (G < 3)
    #declare Ga = radians(90 + 120 * G);
    cylinder { <0, MastH * 0.8, 0>, <36 * cos(Ga), 0, 36 * sin(Ga)>, 0.12
      pigment { color rgb 0.40 } }
    cylinder { <0, MastH * 0.45, 0>, <24 * cos(Ga), 0, 24 * sin(Ga)>, 0.12
      pigment { color rgb 0.40 } }
    #declare G = G + 1;
  #end
  // light at the top
  sphere { <0, MastH + 0.3, 0>, 0.4 pigment { color rgb <0.8, 0.1, 0.05> } }
}
object { Mast translate <36, 0, 48> }
