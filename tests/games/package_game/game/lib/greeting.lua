return "the packaged game ran"
