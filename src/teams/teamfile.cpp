// Team file reader (to be written).
