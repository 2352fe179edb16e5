# The NURBS curve keeps its shape in a SISL curve record (Debian's libsisl-dev: a static
# library that needs the maths library).
target_link_libraries(od_${folder} PUBLIC sisl m)
