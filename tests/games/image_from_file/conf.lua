function jarn.conf(t) t.identity = "image_from_file" end
