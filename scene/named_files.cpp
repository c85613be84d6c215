/*
 * Walks a table of element descriptions over one properties element and appends a folder and name
 * for each file found; repeats are kept.
 */
#include "scene/named_files.h"

#include "engine/base/text.h"

void CollectNamedFiles(std::span<const TFileElement> elements, TXmlElement properties,
                       std::vector<TNamedFile>& files)
{
    for (const TFileElement& file : elements) {
        const std::vector<TXmlElement> holders =
            file.parent ? properties.Children(file.parent) : std::vector{properties};
        for (const TXmlElement holder : holders)
            for (const TXmlElement element : holder.Children(file.name)) {
                // Cut first, so the comparisons below see the shortened name; a null Value counts
                // as empty.
                const std::string name = Cut(element.Value() ? element.Value() : "", file.maxLength);
                if (name.empty() || name == "none" || (file.noFile && name == file.noFile))
                    continue;
                // A null Value here falls back to the default folder.
                const char* folder = file.folderElement ? holder.Child(file.folderElement).Value() : nullptr;
                files.push_back({Cut(folder ? folder : file.folder, file.maxLength), name, file.kind});
            }
    }
}
