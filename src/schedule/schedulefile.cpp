// Schedule file reader (to be written).
