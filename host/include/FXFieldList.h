/* Host structs are declared once, as a list of fields: the same list gives the C struct here and, in the
   engine, the struct's file form (each field by name). A field list is a macro taking two macros:
     FIELD(type, name)          one scalar field
     ARRAY(type, name, count)   a fixed array of scalars or of another listed struct
   Structs are packed to 2 bytes, as the host lays them out. */
#ifndef FX_FIELD_LIST_H
#define FX_FIELD_LIST_H

#define FX_STRUCT_FIELD(type, name) type name;
#define FX_STRUCT_ARRAY(type, name, count) type name[count];

/* Declares struct Name from its field list. */
#define FX_DECLARE_STRUCT(Name, FIELDS)          \
    typedef struct Name {                        \
        FIELDS(FX_STRUCT_FIELD, FX_STRUCT_ARRAY) \
    } Name;

#endif
